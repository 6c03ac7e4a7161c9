// Wrappers in the manner of tolua++: each checks its Lua arguments in order, raises the argument error
// ("#ferror in function '<name>'.") or the self error before any native code runs, converts, calls one
// native operation and pushes the results. Nothing with a destructor is alive when an error is raised.
#include "hudlib/HUDBindings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include <lua.hpp>
#include <tolua++.h>

#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDItem.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScriptServices.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeView.h"

namespace {

// A Lua number as a 32-bit int: truncated toward zero; NaN gives 0, values past 64 bits are clamped
// first and the low 32 bits kept.
std::int32_t ToInt(lua_State* L, int index, lua_Number def = 0) {
    // The default stands in only when the stack ends before this index, so it must agree with an
    // argument check that allowed the value to be absent.
    const lua_Number n = tolua_tonumber(L, index, def);
    // NaN fails both range comparisons below and would reach the integer cast, which is undefined
    // for it, so it is taken out first.
    if (std::isnan(n)) return 0;
    // Casting a double outside the 64-bit range is undefined, so huge values and infinities are
    // settled here. The low 32 bits of INT64_MAX are all ones, which gives -1; those of INT64_MIN
    // are all zero, which gives 0.
    if (n >= 9.2e18) return static_cast<std::int32_t>(static_cast<std::uint32_t>(INT64_MAX));
    if (n <= -9.2e18) return static_cast<std::int32_t>(static_cast<std::uint32_t>(INT64_MIN));
    // The 64-bit step drops the fraction and the unsigned step keeps the low 32 bits: 3.9 becomes
    // 3, -1.5 becomes -1 and 4294967295 becomes -1. A script can therefore pass a colour or flag
    // word as an unsigned number.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(n)));
}

// Raises the error for the argument recorded in `error` by the check that failed last. tolua_error
// leaves through Lua's error mechanism and does not come back; the int result merely lets a
// wrapper write `return ArgumentError(...)` in one line.
int ArgumentError(lua_State* L, const char* name, tolua_Error* error) {
    char text[96];
    // The leading "#f" is a tolua++ marker: it makes tolua_error add the argument's index with its
    // actual and expected types from the error record. The text sits in a plain stack array
    // because an error jump may skip destructors; a name too long for it is cut off.
    std::snprintf(text, sizeof text, "#ferror in function '%s'.", name);
    tolua_error(L, text, error);
    return 0;
}

// Reports a null object, which is a different case from a wrong type: tolua++ lets nil pass its
// user type check, so a nil self gets as far as Self. The message has no "#" prefix, so
// tolua_error does not read the error record and null can be passed for it.
void SelfError(lua_State* L, const char* name) {
    char text[96];
    std::snprintf(text, sizeof text, "invalid 'self' in function '%s'", name);
    tolua_error(L, text, nullptr);
}

// The same report for a field read or write, where the script wrote `object.name` and no function
// name would help it.
void VariableSelfError(lua_State* L, const char* name) {
    char text[96];
    std::snprintf(text, sizeof text, "invalid 'self' in accessing variable '%s'", name);
    tolua_error(L, text, nullptr);
}

// Fetches the object at stack index 1 and raises the self error on null, so callers may use the
// result without a test. The cast from an untyped pointer checks and adjusts nothing: the type
// check must have run before, and T must be the class that the check named.
template <class T>
T* Self(lua_State* L, const char* name) {
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (!self) SelfError(L, name);
    return self;
}

// Gives the script its own heap copy of a native value. Changing the copy, such as the x of a
// position from GetPos, leaves the native object as it was; the script has to hand the value back
// through a setter.
template <class T>
void PushNew(lua_State* L, const T& value, const char* type) {
    tolua_pushusertype(L, new T(value), type);
    // Registering the object makes Lua its owner: when it is collected, tolua++ calls the
    // collector given for its class, here a Collect instance. A type pushed this way therefore
    // needs a collector in its Class call below.
    tolua_register_gc(L, lua_gettop(L));
}

// The class collector for values that live on the heap for Lua's sake. T must be the type that was
// allocated, since the delete runs T's destructor and nothing checks the pointer's type here.
template <class T>
int Collect(lua_State* L) {
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

// Holds when the argument list ends before `index`, which closes each wrapper's checks and refuses
// surplus arguments. An explicit nil still counts as an argument, so `window:GetPos(nil)` raises
// the argument error.
bool Nothing(lua_State* L, int index, tolua_Error* e) {
    return tolua_isnoobj(L, index, e) != 0;
}
// A non-zero `def` makes the argument optional: it may be missing, but if it is there it must be a
// number. Lua's own rule applies, so a string such as "12" passes and a boolean does not.
bool Number(lua_State* L, int index, tolua_Error* e, int def = 0) {
    return tolua_isnumber(L, index, def, e) != 0;
}
// Accepts the named type and the classes derived from it, as declared by the Class calls. A plain
// type also passes for its "const" form, but not the other way round, so read-only arguments are
// checked with the "const" name.
bool Type(lua_State* L, int index, const char* type, tolua_Error* e) {
    return tolua_isusertype(L, index, type, 0, e) != 0;
}
// Constructors receive the class table as argument 1, through `HUD_POSITION:new(...)` or a call of
// the class itself. With a dot instead of a colon the first number would land here and fail the
// check.
bool Table(lua_State* L, const char* type, tolua_Error* e) {
    return tolua_isusertable(L, 1, type, 0, e) != 0;
}

// ---- HUD_POSITION ------------------------------------------------------------------------------

template <bool Local>
int PosNew00(lua_State* L) {
    // The end of the constructor chain: it takes no values and is the place where the argument
    // error is raised. The name in the message follows Local, so a failed `HUD_POSITION(1)`
    // reports "new_local".
    tolua_Error e;
    if (!Table(L, "HUD_POSITION", &e) || !Nothing(L, 2, &e)) return ArgumentError(L, Local ? "new_local" : "new", &e);
    tolua_pushusertype(L, new HUD_POSITION(), "HUD_POSITION");
    // Local decides the ownership. With it Lua collects the object; the plain "new" variant leaves
    // it out of garbage collection, so it lives until something else frees it.
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// Overloads are tried from the last to the first, each falling back with a direct call to the one
// before it. `HUD_POSITION(1)` fails here for want of argument 3, then fails in PosNew00 because
// argument 2 exists, and that second failure is the one the script sees.
template <bool Local>
int PosNew01(lua_State* L) {
    tolua_Error e;
    if (!Table(L, "HUD_POSITION", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Nothing(L, 4, &e))
        return PosNew00<Local>(L);
    tolua_pushusertype(L, new HUD_POSITION(ToInt(L, 2), ToInt(L, 3)), "HUD_POSITION");
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// Sets both coordinates of an existing position in place, so other script references to the same
// object see the change. There is one form only, so a mismatch is an error at once.
int PosInit(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_POSITION", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Nothing(L, 4, &e))
        return ArgumentError(L, "Init", &e);
    HUD_POSITION* self = Self<HUD_POSITION>(L, "Init");
    self->Init(ToInt(L, 2), ToInt(L, 3));
    return 0;
}

// Makes the getter and setter of one int field, under the names that tolua_variable registers
// below. tolua++ calls them with the object at index 1 and, for the setter, the assigned value at
// index 2. Self is tested for null but not for its type, because the lookup already went through
// the object's class. The value goes through ToInt, so assigning 2.7 stores 2. No else is needed
// after a failed test, since tolua_error does not return.
#define HUD_NUMBER_FIELD(Class, field)                                                                  \
    int Get_##Class##_##field(lua_State* L) {                                                           \
        Class* self = static_cast<Class*>(tolua_tousertype(L, 1, nullptr));                             \
        if (!self) VariableSelfError(L, #field);                                                        \
        tolua_pushnumber(L, static_cast<lua_Number>(self->field));                                      \
        return 1;                                                                                       \
    }                                                                                                   \
    int Set_##Class##_##field(lua_State* L) {                                                           \
        Class* self = static_cast<Class*>(tolua_tousertype(L, 1, nullptr));                             \
        tolua_Error e;                                                                                  \
        if (!self) VariableSelfError(L, #field);                                                        \
        if (!tolua_isnumber(L, 2, 0, &e)) tolua_error(L, "#vinvalid type in variable assignment.", &e); \
        self->field = ToInt(L, 2);                                                                      \
        return 0;                                                                                       \
    }

// Each line defines two functions, and each needs its own tolua_variable line in OpenHUDBindings
// before a script can reach the field.
HUD_NUMBER_FIELD(HUD_POSITION, x)
HUD_NUMBER_FIELD(HUD_POSITION, y)
HUD_NUMBER_FIELD(HUD_SIZE, width)
HUD_NUMBER_FIELD(HUD_SIZE, height)

#undef HUD_NUMBER_FIELD

// ---- HUD_SIZE ----------------------------------------------------------------------------------

template <bool Local>
int SizeNew00(lua_State* L) {
    // Follows the position constructors: this form takes no values, ends the chain and raises the
    // error.
    tolua_Error e;
    if (!Table(L, "HUD_SIZE", &e) || !Nothing(L, 2, &e)) return ArgumentError(L, Local ? "new_local" : "new", &e);
    tolua_pushusertype(L, new HUD_SIZE(), "HUD_SIZE");
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// Two numbers give the width and height; anything else is left to SizeNew00, whose failure then
// names the argument. Nothing limits the range here, so negative sizes pass through as they are.
template <bool Local>
int SizeNew01(lua_State* L) {
    tolua_Error e;
    if (!Table(L, "HUD_SIZE", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Nothing(L, 4, &e))
        return SizeNew00<Local>(L);
    tolua_pushusertype(L, new HUD_SIZE(ToInt(L, 2), ToInt(L, 3)), "HUD_SIZE");
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int SizeInit(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_SIZE", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Nothing(L, 4, &e))
        return ArgumentError(L, "Init", &e);
    HUD_SIZE* self = Self<HUD_SIZE>(L, "Init");
    self->Init(ToInt(L, 2), ToInt(L, 3));
    return 0;
}

// ---- HUD_RECT ----------------------------------------------------------------------------------

template <bool Local>
int RectNew00(lua_State* L) {
    // The last of three rectangle constructors, reached after both the position-and-size form and
    // the four-number form have refused the arguments.
    tolua_Error e;
    if (!Table(L, "HUD_RECT", &e) || !Nothing(L, 2, &e)) return ArgumentError(L, Local ? "new_local" : "new", &e);
    tolua_pushusertype(L, new HUD_RECT(), "HUD_RECT");
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// The middle form: x, y, width and height as numbers. It is not registered under any name and runs
// only when RectNew02 hands the call on.
template <bool Local>
int RectNew01(lua_State* L) {
    tolua_Error e;
    if (!Table(L, "HUD_RECT", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Number(L, 4, &e) || !Number(L, 5, &e) ||
        !Nothing(L, 6, &e))
        return RectNew00<Local>(L);
    tolua_pushusertype(L, new HUD_RECT(ToInt(L, 2), ToInt(L, 3), ToInt(L, 4), ToInt(L, 5)), "HUD_RECT");
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// The entry point of the rectangle constructors and the one that gets registered. `HUD_RECT(1, 2,
// 30, 40)` fails here at argument 2, which is no position, and succeeds in RectNew01; `HUD_RECT()`
// goes one step further to RectNew00.
template <bool Local>
int RectNew02(lua_State* L) {
    tolua_Error e;
    if (!Table(L, "HUD_RECT", &e) || !Type(L, 2, "const HUD_POSITION", &e) || !Type(L, 3, "const HUD_SIZE", &e) ||
        !Nothing(L, 4, &e))
        return RectNew01<Local>(L);
    const auto* pos = static_cast<const HUD_POSITION*>(tolua_tousertype(L, 2, nullptr));
    const auto* size = static_cast<const HUD_SIZE*>(tolua_tousertype(L, 3, nullptr));
    // The rectangle is built from the values of both arguments, so the script may change or drop
    // the position and size afterwards.
    tolua_pushusertype(L, new HUD_RECT(*pos, *size), "HUD_RECT");
    if (Local) tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// The four-number form and the end of the Init chain. Unlike the constructors there is no form
// without values, so `rect:Init()` is an error.
int RectInit00(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_RECT", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Number(L, 4, &e) ||
        !Number(L, 5, &e) || !Nothing(L, 6, &e))
        return ArgumentError(L, "Init", &e);
    HUD_RECT* self = Self<HUD_RECT>(L, "Init");
    self->Init(ToInt(L, 2), ToInt(L, 3), ToInt(L, 4), ToInt(L, 5));
    return 0;
}

// The registered Init: a position and a size are tried first, then the four numbers of RectInit00.
// A new overload has to be put into this chain, because a Lua name holds one function.
int RectInit01(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_RECT", &e) || !Type(L, 2, "const HUD_POSITION", &e) || !Type(L, 3, "const HUD_SIZE", &e) ||
        !Nothing(L, 4, &e))
        return RectInit00(L);
    HUD_RECT* self = Self<HUD_RECT>(L, "Init");
    self->Init(*static_cast<const HUD_POSITION*>(tolua_tousertype(L, 2, nullptr)),
               *static_cast<const HUD_SIZE*>(tolua_tousertype(L, 3, nullptr)));
    return 0;
}

// The last form of Contains, a point given as two numbers; arguments that match none of the three
// forms raise their error here.
int RectContains00(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_RECT", &e) || !Number(L, 2, &e) || !Number(L, 3, &e) || !Nothing(L, 4, &e))
        return ArgumentError(L, "Contains", &e);
    HUD_RECT* self = Self<HUD_RECT>(L, "Contains");
    // The answer is the number 1 or 0, not a boolean. In Lua 0 counts as true, so scripts have to
    // compare the result instead of testing it directly.
    tolua_pushnumber(L, self->Contains(ToInt(L, 2), ToInt(L, 3)) ? 1 : 0);
    return 1;
}

// The middle form, a point given as a position; it sits between the rectangle test and the
// two-number test.
int RectContains01(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_RECT", &e) || !Type(L, 2, "const HUD_POSITION", &e) || !Nothing(L, 3, &e))
        return RectContains00(L);
    HUD_RECT* self = Self<HUD_RECT>(L, "Contains");
    tolua_pushnumber(L, self->Contains(*static_cast<const HUD_POSITION*>(tolua_tousertype(L, 2, nullptr))) ? 1 : 0);
    return 1;
}

// The registered Contains, starting with the rectangle form. The argument types do not overlap, so
// the order of the chain affects only which mismatch is reported.
int RectContains02(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_RECT", &e) || !Type(L, 2, "const HUD_RECT", &e) || !Nothing(L, 3, &e))
        return RectContains01(L);
    HUD_RECT* self = Self<HUD_RECT>(L, "Contains");
    tolua_pushnumber(L, self->Contains(*static_cast<const HUD_RECT*>(tolua_tousertype(L, 2, nullptr))) ? 1 : 0);
    return 1;
}

// Shared getter for the two parts of a rectangle; the member pointer is a template argument, so
// GetRectPos and GetRectSize only add the names.
template <class Member, Member HUD_RECT::*field>
int GetRectPart(lua_State* L, const char* name, const char* type) {
    auto* self = static_cast<HUD_RECT*>(tolua_tousertype(L, 1, nullptr));
    if (!self) VariableSelfError(L, name);
    // The part is pushed by address and not copied, so `rect.pos.x = 5` changes the rectangle
    // itself. It is no allocation of its own and must not be registered for garbage collection.
    tolua_pushusertype(L, &(self->*field), type);
    return 1;
}

// Assigning a part copies the value into the rectangle: after `rect.pos = p`, later changes to p
// do not reach it.
template <class Member, Member HUD_RECT::*field>
int SetRectPart(lua_State* L, const char* name, const char* type) {
    auto* self = static_cast<HUD_RECT*>(tolua_tousertype(L, 1, nullptr));
    tolua_Error e;
    if (!self) VariableSelfError(L, name);
    // "#v" is the tolua++ marker for a failed assignment; the message then names the actual and
    // the expected type. The check has to come before the cast below, which would accept any
    // object.
    if (!tolua_isusertype(L, 2, type, 0, &e)) tolua_error(L, "#vinvalid type in variable assignment.", &e);
    self->*field = *static_cast<const Member*>(tolua_tousertype(L, 2, nullptr));
    return 0;
}

int GetRectPos(lua_State* L) {
    return GetRectPart<HUD_POSITION, &HUD_RECT::pos>(L, "pos", "HUD_POSITION");
}
int SetRectPos(lua_State* L) {
    return SetRectPart<HUD_POSITION, &HUD_RECT::pos>(L, "pos", "HUD_POSITION");
}
int GetRectSize(lua_State* L) {
    return GetRectPart<HUD_SIZE, &HUD_RECT::size>(L, "size", "HUD_SIZE");
}
int SetRectSize(lua_State* L) {
    return SetRectPart<HUD_SIZE, &HUD_RECT::size>(L, "size", "HUD_SIZE");
}

// ---- geometry functions ------------------------------------------------------------------------

template <class T, int Op>
int Arith(lua_State* L, const char* name, const char* type, const char* constType) {
    // Op selects the operation: 0 adds, 1 subtracts, 2 compares. These are ordinary ifs, so all
    // three branches are compiled for each T, which must therefore have all three operators.
    tolua_Error e;
    if (!Type(L, 1, constType, &e) || !Type(L, 2, constType, &e) || !Nothing(L, 3, &e))
        return ArgumentError(L, name, &e);
    const T& a = *static_cast<const T*>(tolua_tousertype(L, 1, nullptr));
    const T& b = *static_cast<const T*>(tolua_tousertype(L, 2, nullptr));
    // A sum or difference is a new object owned by Lua, and both operands stay unchanged: (3, 4)
    // and (1, 1) give (4, 5) when added and (2, 3) when subtracted.
    if (Op == 0) PushNew(L, T(a + b), type);
    if (Op == 1) PushNew(L, T(a - b), type);
    // Equality is pushed as a real boolean, so a script can test it directly, unlike the numeric
    // answer of Contains.
    if (Op == 2) tolua_pushboolean(L, a == b ? 1 : 0);
    return 1;
}

int PosAdd(lua_State* L) {
    return Arith<HUD_POSITION, 0>(L, "POS_ADD", "HUD_POSITION", "HUD_POSITION");
}
int PosSub(lua_State* L) {
    return Arith<HUD_POSITION, 1>(L, "POS_SUB", "HUD_POSITION", "HUD_POSITION");
}
int PosEqual(lua_State* L) {
    return Arith<HUD_POSITION, 2>(L, "POS_EQUAL", "HUD_POSITION", "HUD_POSITION");
}
int SizeAdd(lua_State* L) {
    return Arith<HUD_SIZE, 0>(L, "SIZE_ADD", "HUD_SIZE", "HUD_SIZE");
}
int SizeSub(lua_State* L) {
    return Arith<HUD_SIZE, 1>(L, "SIZE_SUB", "HUD_SIZE", "HUD_SIZE");
}
int SizeEqual(lua_State* L) {
    return Arith<HUD_SIZE, 2>(L, "SIZE_EQUAL", "HUD_SIZE", "HUD_SIZE");
}
// Written out instead of using Arith, which would need addition and subtraction of rectangles. Two
// rectangles are equal when position and size both match; equal area or overlap is not enough.
int RectEqual(lua_State* L) {
    tolua_Error e;
    if (!Type(L, 1, "HUD_RECT", &e) || !Type(L, 2, "HUD_RECT", &e) || !Nothing(L, 3, &e))
        return ArgumentError(L, "RECT_EQUAL", &e);
    const auto& a = *static_cast<const HUD_RECT*>(tolua_tousertype(L, 1, nullptr));
    const auto& b = *static_cast<const HUD_RECT*>(tolua_tousertype(L, 2, nullptr));
    tolua_pushboolean(L, a.pos == b.pos && a.size == b.size ? 1 : 0);
    return 1;
}

// The script gets a snapshot: changing the returned rectangle does not affect the manager, and a
// later change of the screen needs a new call.
int GetScreenRect(lua_State* L) {
    tolua_Error e;
    if (!Nothing(L, 1, &e)) return ArgumentError(L, "GetScreenRect", &e);
    PushNew(L, CHUDManager_Instance().GetScreenRect(), "HUD_RECT");
    return 1;
}

int DebugOut(lua_State* L) {
    tolua_Error e;
    if (!tolua_isstring(L, 1, 0, &e) || !Nothing(L, 2, &e)) return ArgumentError(L, "DebugOut", &e);
    // The script's text is printed as it stands, never used as a format.
    CHUDManager_Instance().ConsolePrint(tolua_tostring(L, 1, ""));
    return 0;
}

// Looks a text up by its string name. The result has the type that the SetCaption and SetText
// wrappers ask for, so it can be passed straight on.
int GetHUDStringBinding(lua_State* L) {
    tolua_Error e;
    if (!tolua_isstring(L, 1, 0, &e) || !Nothing(L, 2, &e)) return ArgumentError(L, "GetHUDString", &e);
    const CHUDString& text = GetHUDString(tolua_tostring(L, 1, ""));
    // Pushed by address without registration, so Lua does not delete the string. The const_cast
    // only suits tolua++'s untyped parameter; the "const CHUDString" type name keeps the string
    // out of wrappers that ask for a changeable one.
    tolua_pushusertype(L, const_cast<CHUDString*>(&text), "const CHUDString");
    return 1;
}

// ---- CHUDString --------------------------------------------------------------------------------

int StringLength(lua_State* L) {
    // Checking for the const type admits both kinds of string that scripts meet: the const ones
    // from GetHUDString and GetCaption and the owned copies from GetText.
    tolua_Error e;
    if (!Type(L, 1, "const CHUDString", &e) || !Nothing(L, 2, &e)) return ArgumentError(L, "length", &e);
    const CHUDString* self = Self<const CHUDString>(L, "length");
    tolua_pushnumber(L, static_cast<lua_Number>(self->length()));
    return 1;
}

// ---- CHUDWindow --------------------------------------------------------------------------------

// Checks self of `type` and the argument checks; raises the argument error on a mismatch.
#define HUD_CHECK(type, name, checks) \
    tolua_Error e;                    \
    if (!Type(L, 1, type, &e) || !(checks)) return ArgumentError(L, name, &e)

// HUD_CHECK declares `e` in the function's own scope, so it is used once, as the first statement.
// Its checks are joined with && and stop at the first mismatch, which leaves that argument in `e`
// for the error message.
int WinSetPos(lua_State* L) {
    HUD_CHECK("CHUDWindow", "SetPos", Type(L, 2, "const HUD_POSITION", &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "SetPos")->SetPos(*static_cast<const HUD_POSITION*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}
int WinGetPos(lua_State* L) {
    HUD_CHECK("CHUDWindow", "GetPos", Nothing(L, 2, &e));
    // Moving a window from a script takes two steps, reading this copy and calling SetPos with the
    // changed value, because writing to the copy alone moves nothing.
    PushNew(L, Self<CHUDWindow>(L, "GetPos")->GetPos(), "HUD_POSITION");
    return 1;
}
int WinSetSize(lua_State* L) {
    HUD_CHECK("CHUDWindow", "SetSize", Type(L, 2, "const HUD_SIZE", &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "SetSize")->SetSize(*static_cast<const HUD_SIZE*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}
int WinGetSize(lua_State* L) {
    HUD_CHECK("CHUDWindow", "GetSize", Nothing(L, 2, &e));
    PushNew(L, Self<CHUDWindow>(L, "GetSize")->GetSize(), "HUD_SIZE");
    return 1;
}
int WinGetID(lua_State* L) {
    HUD_CHECK("CHUDWindow", "GetID", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDWindow>(L, "GetID")->GetID());
    return 1;
}
int WinSetWindowName(lua_State* L) {
    HUD_CHECK("CHUDWindow", "SetWindowName", tolua_isstring(L, 2, 0, &e) && Nothing(L, 3, &e));
    CHUDWindow* self = Self<CHUDWindow>(L, "SetWindowName");
    self->SetWindowName(tolua_tostring(L, 2, ""));
    return 0;
}
int WinGetWindowName(lua_State* L) {
    HUD_CHECK("CHUDWindow", "GetWindowName", Nothing(L, 2, &e));
    // Lua makes its own copy of the characters while pushing, so the pointer from c_str has to
    // stay valid only for this statement.
    tolua_pushstring(L, Self<CHUDWindow>(L, "GetWindowName")->GetWindowName().c_str());
    return 1;
}
int WinShow(lua_State* L) {
    // The flag is a number: `Show(true)` raises an argument error, since a boolean does not pass
    // the number check. Scripts pass 1 or 0, or the LTTRUE and LTFALSE constants.
    HUD_CHECK("CHUDWindow", "Show", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "Show")->Show(ToInt(L, 2));
    return 0;
}
int WinIsVisible(lua_State* L) {
    HUD_CHECK("CHUDWindow", "IsVisible", Nothing(L, 2, &e));
    // Normalised to 1 or 0, so comparing with LTTRUE works; a bare `if window:IsVisible()` would
    // hold for 0 as well. IsEnable follows the same rule.
    tolua_pushnumber(L, Self<CHUDWindow>(L, "IsVisible")->IsVisible() ? 1 : 0);
    return 1;
}
int WinEnable(lua_State* L) {
    HUD_CHECK("CHUDWindow", "Enable", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "Enable")->Enable(ToInt(L, 2));
    return 0;
}
int WinIsEnable(lua_State* L) {
    HUD_CHECK("CHUDWindow", "IsEnable", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDWindow>(L, "IsEnable")->IsEnable() ? 1 : 0);
    return 1;
}
int WinSetFocus(lua_State* L) {
    // The flag goes to the native method as the converted number, and GetFocus pushes its native
    // answer in the same way, without reducing it to 1 or 0.
    HUD_CHECK("CHUDWindow", "SetFocus", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "SetFocus")->SetFocus(ToInt(L, 2));
    return 0;
}
int WinGetFocus(lua_State* L) {
    HUD_CHECK("CHUDWindow", "GetFocus", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDWindow>(L, "GetFocus")->GetFocus());
    return 1;
}
int WinSetMoveable(lua_State* L) {
    // Moveability is the exception among the window flags: it takes and returns real Lua booleans,
    // so the number 1 is refused here and IsMoveable can be tested directly.
    HUD_CHECK("CHUDWindow", "SetMoveable", tolua_isboolean(L, 2, 0, &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "SetMoveable")->SetMoveable(tolua_toboolean(L, 2, 0));
    return 0;
}
int WinIsMoveable(lua_State* L) {
    HUD_CHECK("CHUDWindow", "IsMoveable", Nothing(L, 2, &e));
    tolua_pushboolean(L, Self<CHUDWindow>(L, "IsMoveable")->IsMoveable() ? 1 : 0);
    return 1;
}
int WinSetWindowData(lua_State* L) {
    HUD_CHECK("CHUDWindow", "SetWindowData", Number(L, 2, &e) && Nothing(L, 3, &e));
    // The value is narrowed to a 32-bit int on the way in, so a fraction is lost; it suits indices
    // and ids, not measured quantities.
    Self<CHUDWindow>(L, "SetWindowData")->SetWindowData(ToInt(L, 2));
    return 0;
}
int WinGetWindowData(lua_State* L) {
    HUD_CHECK("CHUDWindow", "GetWindowData", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDWindow>(L, "GetWindowData")->GetWindowData());
    return 1;
}

int WinSetSprite(lua_State* L) {
    HUD_CHECK("CHUDWindow", "SetSprite", tolua_isstring(L, 2, 0, &e) && Nothing(L, 3, &e));
    CHUDWindow* self = Self<CHUDWindow>(L, "SetSprite");
    // The native result is handed to the script as a number, so a script can find out how the load
    // went; no Lua error is raised for it.
    const int loaded = self->SetSprite(tolua_tostring(L, 2, ""));
    tolua_pushnumber(L, loaded);
    return 1;
}
int WinSetSpriteLoop(lua_State* L) {
    HUD_CHECK("CHUDWindow", "SetSpriteLoop", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "SetSpriteLoop")->SetSpriteLoop(ToInt(L, 2));
    return 0;
}
int WinShowSprite(lua_State* L) {
    HUD_CHECK("CHUDWindow", "ShowSprite", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDWindow>(L, "ShowSprite")->ShowSprite(ToInt(L, 2));
    return 0;
}

// ---- widget classes ----------------------------------------------------------------------------

int DlgSetFocusWindow(lua_State* L) {
    // The argument may be any object whose class was declared with CHUDWindow among its bases,
    // such as a CHUDEditBox. Classes based on CHUDContainer are not in that set.
    HUD_CHECK("CHUDDialog", "SetFocusWindow", Type(L, 2, "CHUDWindow", &e) && Nothing(L, 3, &e));
    CHUDDialog* self = Self<CHUDDialog>(L, "SetFocusWindow");
    tolua_pushnumber(L, self->SetFocusWindow(static_cast<CHUDWindow*>(tolua_tousertype(L, 2, nullptr))));
    return 1;
}
int DlgShowModal(lua_State* L) {
    HUD_CHECK("CHUDDialog", "ShowModal", Nothing(L, 2, &e));
    CHUDDialog* self = Self<CHUDDialog>(L, "ShowModal");
    // The call ends only when ShowModal answers, so the calling script waits at this point, and
    // its next statement sees the result.
    const int result = self->ShowModal();
    tolua_pushnumber(L, result);
    return 1;
}

// One body for the classes whose SetCaption takes a string. T and `type` must name the same class:
// the string is what gets checked, T is what the pointer is cast to.
template <class T>
int SetCaptionOf(lua_State* L, const char* type) {
    HUD_CHECK(type, "SetCaption", Type(L, 2, "const CHUDString", &e) && Nothing(L, 3, &e));
    T* self = Self<T>(L, "SetCaption");
    self->SetCaption(*static_cast<const CHUDString*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}
int LabelSetCaption(lua_State* L) {
    return SetCaptionOf<CHUDLabel>(L, "CHUDLabel");
}
int ButtonSetCaption(lua_State* L) {
    return SetCaptionOf<CHUDButton>(L, "CHUDButton");
}
int RadioSetCaption(lua_State* L) {
    return SetCaptionOf<CHUDRadioButton>(L, "CHUDRadioButton");
}
int CheckSetCaption(lua_State* L) {
    return SetCaptionOf<CHUDCheckBox>(L, "CHUDCheckBox");
}

int RadioSetCheck(lua_State* L) {
    // Radio buttons require the state to be given, while the check box wrapper further down lets
    // it be left out.
    HUD_CHECK("CHUDRadioButton", "SetCheck", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDRadioButton>(L, "SetCheck")->SetCheck(ToInt(L, 2));
    return 0;
}
int RadioGetCheck(lua_State* L) {
    HUD_CHECK("CHUDRadioButton", "GetCheck", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDRadioButton>(L, "GetCheck")->GetCheck());
    return 1;
}
int RadioSetGroup(lua_State* L) {
    // The group is a plain number to the script; buttons are not passed to each other, so a script
    // that builds a set has to give each button its value.
    HUD_CHECK("CHUDRadioButton", "SetGroup", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDRadioButton>(L, "SetGroup")->SetGroup(ToInt(L, 2));
    return 0;
}
int RadioGetGroup(lua_State* L) {
    HUD_CHECK("CHUDRadioButton", "GetGroup", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDRadioButton>(L, "GetGroup")->GetGroup());
    return 1;
}
int CheckSetCheck(lua_State* L) {
    // The same default of 1 stands in the check and in the conversion: `box:SetCheck()` passes the
    // check without an argument and then converts to 1. Changing one without the other would let
    // an absent argument turn into 0.
    HUD_CHECK("CHUDCheckBox", "SetCheck", Number(L, 2, &e, 1) && Nothing(L, 3, &e));
    Self<CHUDCheckBox>(L, "SetCheck")->SetCheck(ToInt(L, 2, 1));
    return 0;
}
int CheckGetCheck(lua_State* L) {
    HUD_CHECK("CHUDCheckBox", "GetCheck", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDCheckBox>(L, "GetCheck")->GetCheck());
    return 1;
}
int CheckGetCaption(lua_State* L) {
    HUD_CHECK("CHUDCheckBox", "GetCaption", Nothing(L, 2, &e));
    const CHUDString& text = Self<CHUDCheckBox>(L, "GetCaption")->GetCaption();
    // The caption is handed out as a const string that Lua does not own, so no collector runs for
    // it. A script can measure it or pass it to another widget's SetCaption.
    tolua_pushusertype(L, const_cast<CHUDString*>(&text), "const CHUDString");
    return 1;
}

int EditSetText(lua_State* L) {
    HUD_CHECK("CHUDEditBox", "SetText", Type(L, 2, "const CHUDString", &e) && Nothing(L, 3, &e));
    CHUDEditBox* self = Self<CHUDEditBox>(L, "SetText");
    self->SetText(*static_cast<const CHUDString*>(tolua_tousertype(L, 2, nullptr)));
    return 0;
}
int EditGetText(lua_State* L) {
    HUD_CHECK("CHUDEditBox", "GetText", Nothing(L, 2, &e));
    // The text is copied into a string owned by Lua, so it keeps its content when the edit box is
    // changed later.
    PushNew(L, Self<CHUDEditBox>(L, "GetText")->GetText(), "CHUDString");
    return 1;
}
int EditSelectAll(lua_State* L) {
    HUD_CHECK("CHUDEditBox", "SelectAll", Nothing(L, 2, &e));
    Self<CHUDEditBox>(L, "SelectAll")->SelectAll();
    return 0;
}
int ItemSetData(lua_State* L) {
    // Items carry one 32-bit number for the script's use. Item methods are reached through
    // CHUDItem whichever widget returned the item.
    HUD_CHECK("CHUDItem", "SetData", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDItem>(L, "SetData")->SetData(ToInt(L, 2));
    return 0;
}
int ItemGetData(lua_State* L) {
    HUD_CHECK("CHUDItem", "GetData", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDItem>(L, "GetData")->GetData());
    return 1;
}

// Lists, list views, combo boxes and trees.
void PushItem(lua_State* L, CHUDItem* item) {
    // Turns a null item into nil, so scripts can test the result with a plain `if`. The item is
    // not registered for collection and stays with its widget. Callers pass derived items as
    // CHUDItem pointers, and that conversion stores the very address which the CHUDItem wrappers
    // cast back.
    if (item)
        tolua_pushusertype(L, item, "CHUDItem");
    else
        lua_pushnil(L);
}
int TreeGetItemCount(lua_State* L) {
    HUD_CHECK("CHUDTree", "GetItemCount", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDTree>(L, "GetItemCount")->GetItemCount());
    return 1;
}
int TreeViewGetItemCount(lua_State* L) {
    HUD_CHECK("CHUDTreeView", "GetItemCount", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDTreeView>(L, "GetItemCount")->GetItemCount());
    return 1;
}
int ListSetColumnCount(lua_State* L) {
    HUD_CHECK("CHUDList", "SetColumnCount", Number(L, 2, &e) && Nothing(L, 3, &e));
    // The native answer is returned as a number, so the script can check whether the change was
    // accepted instead of relying on an error.
    tolua_pushnumber(L, Self<CHUDList>(L, "SetColumnCount")->SetColumnCount(ToInt(L, 2)));
    return 1;
}
int ListGetColumnCount(lua_State* L) {
    HUD_CHECK("CHUDList", "GetColumnCount", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDList>(L, "GetColumnCount")->GetColumnCount());
    return 1;
}
int ListSetColumnInfo(lua_State* L) {
    // Order matters to scripts: two numbers first, then the caption as a HUD string. A plain Lua
    // string fails at argument 4, as it is not a CHUDString object.
    HUD_CHECK("CHUDList", "SetColumnInfo",
              Number(L, 2, &e) && Number(L, 3, &e) && Type(L, 4, "const CHUDString", &e) && Nothing(L, 5, &e));
    CHUDList* self = Self<CHUDList>(L, "SetColumnInfo");
    const auto* caption = static_cast<const CHUDString*>(tolua_tousertype(L, 4, nullptr));
    tolua_pushnumber(L, self->SetColumnInfo(ToInt(L, 2), ToInt(L, 3), *caption));
    return 1;
}
int ListGetColumnWidth(lua_State* L) {
    HUD_CHECK("CHUDList", "GetColumnWidth", Number(L, 2, &e) && Nothing(L, 3, &e));
    tolua_pushnumber(L, Self<CHUDList>(L, "GetColumnWidth")->GetColumnWidth(ToInt(L, 2)));
    return 1;
}
int ListInsertItem(lua_State* L) {
    HUD_CHECK("CHUDList", "InsertItem", Type(L, 2, "const CHUDString", &e) && Number(L, 3, &e) && Nothing(L, 4, &e));
    CHUDList* self = Self<CHUDList>(L, "InsertItem");
    const auto* text = static_cast<const CHUDString*>(tolua_tousertype(L, 2, nullptr));
    // The new item is returned, so a script can set its data or text at once; a null result
    // arrives as nil and should be tested before use.
    PushItem(L, self->InsertItem(*text, ToInt(L, 3)));
    return 1;
}
int ListGetItem(lua_State* L) {
    HUD_CHECK("CHUDList", "GetItem", Number(L, 2, &e) && Nothing(L, 3, &e));
    PushItem(L, Self<CHUDList>(L, "GetItem")->GetItem(ToInt(L, 2)));
    return 1;
}
int ListGetItemCount(lua_State* L) {
    HUD_CHECK("CHUDList", "GetItemCount", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDList>(L, "GetItemCount")->GetItemCount());
    return 1;
}
int ListGetChildItem(lua_State* L) {
    // The item argument is checked as CHUDItem, the type under which PushItem hands items out, so
    // results of InsertItem and GetItem fit here directly.
    HUD_CHECK("CHUDList", "GetChildItem", Type(L, 2, "CHUDItem", &e) && Number(L, 3, &e) && Nothing(L, 4, &e));
    CHUDList* self = Self<CHUDList>(L, "GetChildItem");
    auto* item = static_cast<CHUDItem*>(tolua_tousertype(L, 2, nullptr));
    PushItem(L, self->GetChildItem(item, ToInt(L, 3)));
    return 1;
}
int ListSetItemText(lua_State* L) {
    HUD_CHECK("CHUDList", "SetItemText",
              Type(L, 2, "CHUDItem", &e) && Type(L, 3, "const CHUDString", &e) && Nothing(L, 4, &e));
    CHUDList* self = Self<CHUDList>(L, "SetItemText");
    auto* item = static_cast<CHUDItem*>(tolua_tousertype(L, 2, nullptr));
    const auto* text = static_cast<const CHUDString*>(tolua_tousertype(L, 3, nullptr));
    tolua_pushnumber(L, self->SetItemText(item, *text));
    return 1;
}
int ListGetSelectedItem(lua_State* L) {
    HUD_CHECK("CHUDList", "GetSelectedItem", Nothing(L, 2, &e));
    // A null answer becomes nil, which keeps "nothing returned" apart from an item whose data
    // happens to be 0.
    PushItem(L, Self<CHUDList>(L, "GetSelectedItem")->GetSelectedItem());
    return 1;
}
int ComboSetListHeight(lua_State* L) {
    HUD_CHECK("CHUDComboBox", "SetListHeight", Number(L, 2, &e) && Nothing(L, 3, &e));
    Self<CHUDComboBox>(L, "SetListHeight")->SetListHeight(ToInt(L, 2));
    return 0;
}
int ListViewGetItem(lua_State* L) {
    HUD_CHECK("CHUDListView", "GetItem", Number(L, 2, &e) && Number(L, 3, &e) && Nothing(L, 4, &e));
    // Takes two numbers where the list's GetItem takes one, so a script cannot swap a list for a
    // list view without changing its calls.
    PushItem(L, Self<CHUDListView>(L, "GetItem")->GetItem(ToInt(L, 2), ToInt(L, 3)));
    return 1;
}
int ListViewGetSelectedRow(lua_State* L) {
    HUD_CHECK("CHUDListView", "GetSelectedRow", Nothing(L, 2, &e));
    PushItem(L, Self<CHUDListView>(L, "GetSelectedRow")->GetSelectedRow());
    return 1;
}

// Progress bars.
int BarShowCaption(lua_State* L) {
    // The flag is optional with default 1, so `bar:ShowCaption()` turns the caption on and
    // `bar:ShowCaption(0)` passes 0.
    HUD_CHECK("CHUDProgressBar", "ShowCaption", Number(L, 2, &e, 1) && Nothing(L, 3, &e));
    Self<CHUDProgressBar>(L, "ShowCaption")->ShowCaption(ToInt(L, 2, 1));
    return 0;
}
int BarSetCaption(lua_State* L) {
    return SetCaptionOf<CHUDProgressBar>(L, "CHUDProgressBar");
}
int BarSetProgressRange(lua_State* L) {
    // Only the last argument is optional: with two numbers the check for argument 4 passes as
    // absent, and ToInt supplies 1 for it.
    HUD_CHECK("CHUDProgressBar", "SetProgressRange",
              Number(L, 2, &e) && Number(L, 3, &e) && Number(L, 4, &e, 1) && Nothing(L, 5, &e));
    Self<CHUDProgressBar>(L, "SetProgressRange")->SetProgressRange(ToInt(L, 2), ToInt(L, 3), ToInt(L, 4, 1));
    return 0;
}
int BarGetProgressRange(lua_State* L) {
    // The two reference parameters of the native method become arguments and results at once, as
    // usual in tolua++. A script must pass two numbers and gets two back: `low, high =
    // bar:GetProgressRange(0, 0)`.
    HUD_CHECK("CHUDProgressBar", "GetProgressRange", Number(L, 2, &e) && Number(L, 3, &e) && Nothing(L, 4, &e));
    int minimum = ToInt(L, 2), maximum = ToInt(L, 3);
    Self<CHUDProgressBar>(L, "GetProgressRange")->GetProgressRange(minimum, maximum);
    // Push order is result order: the minimum arrives first, and the returned count of 2 has to
    // match the number of pushes.
    tolua_pushnumber(L, minimum);
    tolua_pushnumber(L, maximum);
    return 2;
}
int BarSetProgressStep(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "SetProgressStep", Number(L, 2, &e) && Nothing(L, 3, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "SetProgressStep")->SetProgressStep(ToInt(L, 2)));
    return 1;
}
int BarProgressStepIt(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "ProgressStepIt", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "ProgressStepIt")->ProgressStepIt());
    return 1;
}
int BarSetProgress(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "SetProgress", Number(L, 2, &e) && Nothing(L, 3, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "SetProgress")->SetProgress(ToInt(L, 2)));
    return 1;
}
int BarGetProgress(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "GetProgress", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "GetProgress")->GetProgress());
    return 1;
}
int BarSetCursorRange(lua_State* L) {
    // The cursor functions mirror the progress functions one by one, with the same arguments and
    // defaults but native calls of their own.
    HUD_CHECK("CHUDProgressBar", "SetCursorRange",
              Number(L, 2, &e) && Number(L, 3, &e) && Number(L, 4, &e, 1) && Nothing(L, 5, &e));
    Self<CHUDProgressBar>(L, "SetCursorRange")->SetCursorRange(ToInt(L, 2), ToInt(L, 3), ToInt(L, 4, 1));
    return 0;
}
int BarGetCursorRange(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "GetCursorRange", Number(L, 2, &e) && Number(L, 3, &e) && Nothing(L, 4, &e));
    // The given numbers serve as starting values; what the script receives is whatever these
    // variables hold after the call.
    int minimum = ToInt(L, 2), maximum = ToInt(L, 3);
    Self<CHUDProgressBar>(L, "GetCursorRange")->GetCursorRange(minimum, maximum);
    tolua_pushnumber(L, minimum);
    tolua_pushnumber(L, maximum);
    return 2;
}
int BarShowCursor(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "ShowCursor", Number(L, 2, &e, 1) && Nothing(L, 3, &e));
    Self<CHUDProgressBar>(L, "ShowCursor")->ShowCursor(ToInt(L, 2, 1));
    return 0;
}
int BarSetCursorStep(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "SetCursorStep", Number(L, 2, &e) && Nothing(L, 3, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "SetCursorStep")->SetCursorStep(ToInt(L, 2)));
    return 1;
}
int BarCursorStepIt(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "CursorStepIt", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "CursorStepIt")->CursorStepIt());
    return 1;
}
int BarSetCursorProgess(lua_State* L) {
    // The script name is spelled as the native method is, here and in the getter; scripts must use
    // exactly this spelling.
    HUD_CHECK("CHUDProgressBar", "SetCursorProgess", Number(L, 2, &e) && Nothing(L, 3, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "SetCursorProgess")->SetCursorProgess(ToInt(L, 2)));
    return 1;
}
int BarGetCursorProgess(lua_State* L) {
    HUD_CHECK("CHUDProgressBar", "GetCursorProgess", Nothing(L, 2, &e));
    tolua_pushnumber(L, Self<CHUDProgressBar>(L, "GetCursorProgess")->GetCursorProgess());
    return 1;
}

#undef HUD_CHECK

// Declares a class under the same name for Lua and for the type checks. The base decides which
// methods are inherited and for which argument types an object passes; "" means no base. Without a
// collector the class is not meant to be owned by Lua, as with windows and items.
void Class(lua_State* L, const char* name, const char* base, lua_CFunction collector = nullptr) {
    tolua_cclass(L, name, name, base, collector);
}

} // namespace

// Builds the script interface in a fixed order: tolua's own tables, the type names, then the
// global module with constants, classes and functions. Each beginmodule leaves a table on the Lua
// stack and each endmodule removes it, so the pairs must match or later names land in the wrong
// table.
int OpenHUDBindings(lua_State* L) {
    tolua_open(L);
    // Types must be registered before Class or a push can use their names, because this call
    // creates the metatables both look up, for the plain and the const form. CHUDContainer appears
    // here but in no Class call: it serves purely as a base name.
    for (const char* type : {"CHUDResizeButton",
                             "CHUDModelPicture",
                             "CHUDTrumpCard",
                             "CHUDBlank",
                             "HUD_POSITION",
                             "CHUDItem",
                             "CHUDWindow",
                             "CHUDPanel",
                             "CHUDPicture",
                             "CHUDButton",
                             "CHUDRoller",
                             "CHUDRadioButton",
                             "CHUDString",
                             "CHUDMap",
                             "HUD_RECT",
                             "CHUDTree",
                             "HUD_SIZE",
                             "CHUDTicker",
                             "CHUDContainer",
                             "CHUDFrame",
                             "CHUDPasswordEditBox",
                             "CHUDComboBox",
                             "CHUDNumberEditBox",
                             "CHUDTrumpItem",
                             "CHUDMultilineEditBox",
                             "CHUDLabel",
                             "CHUDCheckBox",
                             "CHUDDialog",
                             "CHUDListView",
                             "CHUDPageNavigator",
                             "CHUDList",
                             "CHUDEditBox",
                             "CHUDTreeView",
                             "CHUDProgressBar",
                             "CHUDSlot"})
        tolua_usertype(L, type);

    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // Named values for the many flags and answers that are numbers. LTNULL is the number 0 and not
    // nil, so it does not match the nil that PushItem returns.
    tolua_constant(L, "LTFALSE", 0);
    tolua_constant(L, "LTTRUE", 1);
    tolua_constant(L, "LTNULL", 0);
    tolua_constant(L, "HUDRC_UNKNOWN", HUDRC_UNKNOWN);
    tolua_constant(L, "HUDRC_OK", HUDRC_OK);
    tolua_constant(L, "HUDRC_YES", HUDRC_YES);
    tolua_constant(L, "HUDRC_NO", HUDRC_NO);
    tolua_constant(L, "HUDRC_CANCEL", HUDRC_CANCEL);

    // Class creates the table that the following beginmodule opens, so the two cannot change
    // places. The collector frees the copies and locals that were registered for garbage
    // collection.
    Class(L, "HUD_POSITION", "", &Collect<HUD_POSITION>);
    tolua_beginmodule(L, "HUD_POSITION");
    tolua_function(L, "new", &PosNew00<false>);
    tolua_function(L, "new_local", &PosNew00<true>);
    // ".call" is the entry tolua++ uses when the class itself is called, so `HUD_POSITION(1, 2)`
    // makes an object owned by Lua, just like new_local.
    tolua_function(L, ".call", &PosNew00<true>);
    // Registering a name again replaces the earlier function, so PosNew01 becomes the active "new"
    // and reaches PosNew00 by itself. If these lines came first, the two-number form would be
    // lost.
    tolua_function(L, "new", &PosNew01<false>);
    tolua_function(L, "new_local", &PosNew01<true>);
    tolua_function(L, ".call", &PosNew01<true>);
    tolua_function(L, "Init", &PosInit);
    tolua_variable(L, "x", &Get_HUD_POSITION_x, &Set_HUD_POSITION_x);
    tolua_variable(L, "y", &Get_HUD_POSITION_y, &Set_HUD_POSITION_y);
    tolua_endmodule(L);

    Class(L, "HUD_SIZE", "", &Collect<HUD_SIZE>);
    tolua_beginmodule(L, "HUD_SIZE");
    tolua_function(L, "new", &SizeNew00<false>);
    tolua_function(L, "new_local", &SizeNew00<true>);
    tolua_function(L, ".call", &SizeNew00<true>);
    tolua_function(L, "new", &SizeNew01<false>);
    tolua_function(L, "new_local", &SizeNew01<true>);
    tolua_function(L, ".call", &SizeNew01<true>);
    tolua_function(L, "Init", &SizeInit);
    tolua_variable(L, "width", &Get_HUD_SIZE_width, &Set_HUD_SIZE_width);
    tolua_variable(L, "height", &Get_HUD_SIZE_height, &Set_HUD_SIZE_height);
    tolua_endmodule(L);

    Class(L, "HUD_RECT", "", &Collect<HUD_RECT>);
    tolua_beginmodule(L, "HUD_RECT");
    // Here just the head of the overload chain is registered; the other two forms are called from
    // it in C++ and need no entry.
    tolua_function(L, "new", &RectNew02<false>);
    tolua_function(L, "new_local", &RectNew02<true>);
    tolua_function(L, ".call", &RectNew02<true>);
    tolua_function(L, "Init", &RectInit01);
    tolua_function(L, "Contains", &RectContains02);
    tolua_variable(L, "pos", &GetRectPos, &SetRectPos);
    tolua_variable(L, "size", &GetRectSize, &SetRectSize);
    tolua_endmodule(L);

    // The class table is closed again, so these go into the global table and scripts call them as
    // plain functions.
    tolua_function(L, "POS_ADD", &PosAdd);
    tolua_function(L, "POS_SUB", &PosSub);
    tolua_function(L, "POS_EQUAL", &PosEqual);
    tolua_function(L, "SIZE_ADD", &SizeAdd);
    tolua_function(L, "SIZE_SUB", &SizeSub);
    tolua_function(L, "SIZE_EQUAL", &SizeEqual);
    tolua_function(L, "RECT_EQUAL", &RectEqual);
    tolua_function(L, "GetScreenRect", &GetScreenRect);
    tolua_function(L, "DebugOut", &DebugOut);
    tolua_function(L, "GetHUDString", &GetHUDStringBinding);
    // Runs while the global module is still open at the top of the Lua stack; it has to leave the
    // stack as it found it, or the classes below would be registered in the wrong place.
    RegisterHUDScriptFunctions(L);

    // No constructor is registered, so scripts obtain strings from calls such as GetHUDString or
    // GetText. The collector is needed for the copies that GetText makes.
    Class(L, "CHUDString", "", &Collect<CHUDString>);
    tolua_beginmodule(L, "CHUDString");
    tolua_function(L, "length", &StringLength);
    tolua_endmodule(L);

    // No collector: a script reference does not keep a window alive and dropping it does not
    // destroy the window. This class must be declared before those that name it as base, since
    // tolua++ copies the base's list of ancestors at that moment.
    Class(L, "CHUDWindow", "");
    tolua_beginmodule(L, "CHUDWindow");
    tolua_function(L, "SetPos", &WinSetPos);
    tolua_function(L, "GetPos", &WinGetPos);
    tolua_function(L, "SetSize", &WinSetSize);
    tolua_function(L, "GetSize", &WinGetSize);
    tolua_function(L, "GetID", &WinGetID);
    tolua_function(L, "SetWindowName", &WinSetWindowName);
    tolua_function(L, "GetWindowName", &WinGetWindowName);
    tolua_function(L, "Show", &WinShow);
    tolua_function(L, "IsVisible", &WinIsVisible);
    tolua_function(L, "Enable", &WinEnable);
    tolua_function(L, "IsEnable", &WinIsEnable);
    tolua_function(L, "SetFocus", &WinSetFocus);
    tolua_function(L, "GetFocus", &WinGetFocus);
    tolua_function(L, "SetMoveable", &WinSetMoveable);
    tolua_function(L, "IsMoveable", &WinIsMoveable);
    tolua_function(L, "SetWindowData", &WinSetWindowData);
    tolua_function(L, "GetWindowData", &WinGetWindowData);
    tolua_function(L, "SetSprite", &WinSetSprite);
    tolua_function(L, "SetSpriteLoop", &WinSetSpriteLoop);
    tolua_function(L, "ShowSprite", &WinShowSprite);
    tolua_endmodule(L);

    // A Class call without a module block is enough for a widget that has nothing beyond the
    // inherited window methods.
    Class(L, "CHUDBlank", "CHUDWindow");
    Class(L, "CHUDDialog", "CHUDWindow");
    tolua_beginmodule(L, "CHUDDialog");
    tolua_function(L, "SetFocusWindow", &DlgSetFocusWindow);
    tolua_function(L, "ShowModal", &DlgShowModal);
    tolua_endmodule(L);
    Class(L, "CHUDLabel", "CHUDWindow");
    tolua_beginmodule(L, "CHUDLabel");
    tolua_function(L, "SetCaption", &LabelSetCaption);
    tolua_endmodule(L);
    Class(L, "CHUDButton", "CHUDWindow");
    tolua_beginmodule(L, "CHUDButton");
    tolua_function(L, "SetCaption", &ButtonSetCaption);
    tolua_endmodule(L);
    Class(L, "CHUDRadioButton", "CHUDWindow");
    tolua_beginmodule(L, "CHUDRadioButton");
    tolua_function(L, "SetCaption", &RadioSetCaption);
    tolua_function(L, "SetCheck", &RadioSetCheck);
    tolua_function(L, "GetCheck", &RadioGetCheck);
    tolua_function(L, "SetGroup", &RadioSetGroup);
    tolua_function(L, "GetGroup", &RadioGetGroup);
    tolua_endmodule(L);
    Class(L, "CHUDCheckBox", "CHUDWindow");
    tolua_beginmodule(L, "CHUDCheckBox");
    tolua_function(L, "SetCheck", &CheckSetCheck);
    tolua_function(L, "SetCaption", &CheckSetCaption);
    tolua_function(L, "GetCheck", &CheckGetCheck);
    tolua_function(L, "GetCaption", &CheckGetCaption);
    tolua_endmodule(L);
    Class(L, "CHUDEditBox", "CHUDWindow");
    tolua_beginmodule(L, "CHUDEditBox");
    tolua_function(L, "SetText", &EditSetText);
    tolua_function(L, "GetText", &EditGetText);
    tolua_function(L, "SelectAll", &EditSelectAll);
    tolua_endmodule(L);
    // The classes whose widgets have no script methods yet are declared with their bases.
    Class(L, "CHUDPasswordEditBox", "CHUDEditBox");
    // Declared after CHUDEditBox, so it inherits SetText, GetText and SelectAll, and through that
    // class the window methods too.
    Class(L, "CHUDNumberEditBox", "CHUDEditBox");
    // Items stand apart from the windows: they have no base, so window methods and CHUDWindow
    // arguments do not accept them.
    Class(L, "CHUDItem", "");
    tolua_beginmodule(L, "CHUDItem");
    tolua_function(L, "SetData", &ItemSetData);
    tolua_function(L, "GetData", &ItemGetData);
    tolua_endmodule(L);
    Class(L, "CHUDTree", "CHUDWindow");
    tolua_beginmodule(L, "CHUDTree");
    tolua_function(L, "GetItemCount", &TreeGetItemCount);
    tolua_endmodule(L);
    Class(L, "CHUDList", "CHUDWindow");
    tolua_beginmodule(L, "CHUDList");
    tolua_function(L, "SetColumnCount", &ListSetColumnCount);
    tolua_function(L, "GetColumnCount", &ListGetColumnCount);
    tolua_function(L, "SetColumnInfo", &ListSetColumnInfo);
    tolua_function(L, "GetColumnWidth", &ListGetColumnWidth);
    tolua_function(L, "InsertItem", &ListInsertItem);
    tolua_function(L, "GetItem", &ListGetItem);
    tolua_function(L, "GetItemCount", &ListGetItemCount);
    tolua_function(L, "GetChildItem", &ListGetChildItem);
    tolua_function(L, "SetItemText", &ListSetItemText);
    tolua_function(L, "GetSelectedItem", &ListGetSelectedItem);
    tolua_endmodule(L);
    Class(L, "CHUDPanel", "CHUDWindow");
    Class(L, "CHUDSlot", "CHUDWindow");
    Class(L, "CHUDProgressBar", "CHUDWindow");
    tolua_beginmodule(L, "CHUDProgressBar");
    tolua_function(L, "ShowCaption", &BarShowCaption);
    tolua_function(L, "SetCaption", &BarSetCaption);
    tolua_function(L, "SetProgressRange", &BarSetProgressRange);
    tolua_function(L, "GetProgressRange", &BarGetProgressRange);
    tolua_function(L, "SetProgressStep", &BarSetProgressStep);
    tolua_function(L, "ProgressStepIt", &BarProgressStepIt);
    tolua_function(L, "SetProgress", &BarSetProgress);
    tolua_function(L, "GetProgress", &BarGetProgress);
    tolua_function(L, "SetCursorRange", &BarSetCursorRange);
    tolua_function(L, "GetCursorRange", &BarGetCursorRange);
    tolua_function(L, "ShowCursor", &BarShowCursor);
    tolua_function(L, "SetCursorStep", &BarSetCursorStep);
    tolua_function(L, "CursorStepIt", &BarCursorStepIt);
    tolua_function(L, "SetCursorProgess", &BarSetCursorProgess);
    tolua_function(L, "GetCursorProgess", &BarGetCursorProgess);
    tolua_endmodule(L);
    Class(L, "CHUDMap", "CHUDWindow");
    Class(L, "CHUDComboBox", "CHUDContainer"); // the container has no methods: no window methods here
    tolua_beginmodule(L, "CHUDComboBox");
    tolua_function(L, "SetListHeight", &ComboSetListHeight);
    tolua_endmodule(L);
    // As with the combo box, an object of this type does not pass a CHUDWindow check, so
    // SetFocusWindow refuses it and SetPos is not found on it.
    Class(L, "CHUDListView", "CHUDContainer");
    tolua_beginmodule(L, "CHUDListView");
    tolua_function(L, "GetItem", &ListViewGetItem);
    tolua_function(L, "GetSelectedRow", &ListViewGetSelectedRow);
    tolua_endmodule(L);
    // Based on CHUDWindow, unlike the list view, so it does have the window methods besides its
    // own.
    Class(L, "CHUDTreeView", "CHUDWindow");
    tolua_beginmodule(L, "CHUDTreeView");
    tolua_function(L, "GetItemCount", &TreeViewGetItemCount);
    tolua_endmodule(L);
    // These names were registered as types above; this step adds their class tables and the link
    // to CHUDWindow. A widget that gains script methods needs a module block of its own after its
    // Class call.
    for (const char* name :
         {"CHUDFrame", "CHUDPicture", "CHUDModelPicture", "CHUDResizeButton", "CHUDRoller", "CHUDTicker",
          "CHUDPageNavigator", "CHUDMultilineEditBox", "CHUDTrumpItem", "CHUDTrumpCard"})
        Class(L, name, "CHUDWindow");
    // Closes the global module opened before the constants; it must stay the last registration
    // step.
    tolua_endmodule(L);
    return 1;
}
