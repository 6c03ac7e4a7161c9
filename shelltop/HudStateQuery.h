// Answers questions about what the HUD shows, for the host's scenario expectations (the module's
// "HudQuery" export). A widget is named by its dialog's name and then, after dots, by ids or names as the
// layout gives them ("DlgTarget.2", "DlgChatView.DlgChatView_View1"); each step is looked for under the
// one before it, at any depth. Widgets made at run time, which the layout does not name, are named by
// their place: "#N" is the N-th child (0 the first) of the widget before, in the order it holds them, and
// "#R,C" the widget in row R, column C (0 the first) of the list view before; "icon#N" under a rich text is
// the slot of its N-th item icon in reading order, "radio#N" its N-th button in the text (a mission's numbered
// box). Of several shown dialogs of one name "NAME@N" is the N-th on the active screen from the top down (at
// one height from the left); below the dialog "NAME@N" is the N-th widget of that name under the step before,
// in the order a search by name meets them (its children first, then below each child in turn).
//
// Questions and answers:
//   shown PATH     "1" when the widget and its parents are visible and its dialog is on the active screen
//   enabled PATH   "1" when the widget and its parents are enabled
//   text PATH      the widget's own text (caption, typed text, rich-text paragraphs joined by a line feed, a
//                  mission timer's countdown as last drawn, a popup menu item's text, a slot's label while
//                  drawn, a roller's lines joined by a line feed or its fixed line alone, the address of the
//                  page a browser shows, "" while it shows none)
//   alltext PATH   the texts of the widget and of its visible widgets below, a line feed between them
//   checked PATH   "1" or "0" (check boxes and radio buttons; a slot whose object shows its mark, a chosen award)
//   selected PATH  the 0-based index of the selected row of a list or list view, -1 for none; of a tree view
//                  the selected item's place ("#N", "#N/M", ...), -1 for none
//   modelview PATH a model picture's "MODEL TARGET RENDERED": its model object and render-target texture
//                  handles (0 for none) and "1" when it rendered this frame and is shown, else "0"
//   slotframe PATH the sprite file of the grade frame shown on a slot's item ("" for none)
//   slottint PATH  the tint over a slot's object: "unusable", "held", "requirement" or "" for none
//   slotobject PATH what a slot holds, "KIND ID" ("" for nothing): "item TEMPLATE", "spell SPELL", "buff BUFF",
//                  "action ACTION", "reward TEMPLATE" (0 for a reward that is no item), "activity TEMPLATE",
//                  "technology TECHNOLOGY" or "fellow INNATE"
//   colour PATH    the text colour of a widget with a colour style, "RRGGBB": its normal one, its disabled one
//                  while it or a parent is disabled (hovering is not asked for)
//   colour PATH TEXT  the colours a rich text draws the first place of TEXT in, "RRGGBB" each in order, a blank
//                  between, "none" for a character without one (a line break, a caption without a colour style);
//                  of a roller the colour of the first line that holds TEXT
//   background PATH  the id of the background style the widget is drawn with ("0" for none): a state picture
//                  (a list's mark of a prize waiting, a noble row lit) tells its state so
//   rect PATH      where a shown widget stands: "X Y WIDTH HEIGHT SCREENWIDTH SCREENHEIGHT", "hidden" otherwise
//   sprite PATH    the file of the sprite the widget shows (a flash, a highlight), "none" while it shows none
//   gauge PATH     the fill of a progress bar or circular bar: "VALUE MINIMUM MAXIMUM"
//   slider PATH    the cursor of a progress bar that shows one (a volume bar's handle): "VALUE MINIMUM MAXIMUM"
//   top X Y        the name of the topmost dialog or popup that takes the mouse at that screen point
//                  ("" for none)
//   headlabels     the head labels the last frame drew, one a line: "text X Y TEXT" (X the line's centre, Y
//                  its top), "icon X Y STYLE" (left top corner), "bar X Y CURRENT TOTAL" (centre)
//   hudfx          the HUD effect groups playing, one a line: "X Y NAME" (the screen pixel of its place)
//   debuglines     the debug lines over the world by colour, one a line: "R G B COUNT"
//   tooltip        the tooltip drawn under the pointer: "X Y WIDTH HEIGHT", a line feed, its text (a rich
//                  one's paragraphs, a comparison's tips one after the other); "" for none
//   screen         every window the active screen shows, one a line in the order the screen holds them:
//                  "NAME<tab>TEXTS", its texts as alltext gives them with " | " for each line feed
//   fly NAME       the picture flying from the closing dialog NAME to its button: "X Y WIDTH HEIGHT" while it
//                  flies, "hidden" otherwise
//   mapmarks PATH  what the map control PATH draws inside itself, one a line "WHAT X Y" (the screen point of
//                  its middle): "sign:TYPE", "dot" (the path), "end" (the path's end), "point:N" (a numbered
//                  point), "point:N:checked" (one in its checked look); "" while the map is not shown
//   sweep PATH     the clock or cool-down sweeping over the slot PATH's object: "PLAYED TOTAL" in milliseconds,
//                  "none" while none is drawn
//   controls FROM  the shown windows of the active screen, in drawing order (dialogs, then
//                  popups), each below its parent: first line the count, then from the FROM-th (0 the first)
//                  as many as fit, one a line "X Y WIDTH HEIGHT KIND", KIND "list" for a list, list view,
//                  tree or tree view (or the window holding its rows), "edit" for an edit box, "-" otherwise
//   widgets FROM   every shown widget of the screens a player sees, each below its parent: first line the count
//                  and a digest of all the lines (16 hex digits: two answers alike show alike), then from the
//                  FROM-th (0 the first) as many as fit (one longer than 8000 bytes cut there), one a line
//                  "PATH<tab>STATE": PATH the dialog's name and each step's name ("#N" for a widget without
//                  one), STATE "X,Y,WIDTH,HEIGHT" and what applies of "off" (disabled), "text=", "checked",
//                  "selected=", "slot=KIND ID", "tint=", "frame=", "sprite=", "gauge=VALUE/MIN/MAX",
//                  "cursor=", "model=MODEL/TARGET", "bg=", "marks=" (a map's), "rows=" (a list's, a menu's, a
//                  browser's page text), line feeds as "|"
//   subscriptions  the game message ids the message bus has a handler for now, ascending, a blank between
//   dialogs        every dialog of the world screen, shown or not, one name a line
//   buttons PATH   the shown, enabled buttons under the window PATH ("modal": the modal box on top of the active
//                  screen), one "X Y BUTTONPATH" a line, X Y the button's centre on the screen
// The guide labels' own screen counts as shown over the world screen.
#pragma once

#include <string>

class HudStateQuery {
public:
    // True with the answer, or false with the reason the question has no answer (an unknown dialog or
    // widget, a widget without that state, a malformed question).
    static bool Answer(const std::string& question, std::string& answer);
};
