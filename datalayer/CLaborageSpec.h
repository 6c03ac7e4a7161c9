// Salary figures.
#pragma once

class CLaborageSpec {};
