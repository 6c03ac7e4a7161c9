// The running quiz.
#pragma once

class CQuizSpec {};
