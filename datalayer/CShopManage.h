// The current NPC shop visit.
#pragma once

class CShopManage {};
