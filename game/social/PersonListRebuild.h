// The rebuild every person list of the sociality window runs when its data changes: the scroll state is
// noted and the rows deleted when it starts; rows are added cell by cell in the page's colours; at the end
// the list is sorted again (the user's column, else the page's own) and scrolled back where it was.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDString.h"

namespace engine {
class MessageReader;
}

class CHUDLabel;
class CHUDListView;
class CHUDWindow;
struct CHUDColorStyle;

class PersonListRebuild {
public:
    static constexpr std::uint32_t kCellFormat = 2312;
    static constexpr int kOnlineColor = 1204;
    static constexpr int kOfflineColor = 1205;

    explicit PersonListRebuild(CHUDListView& view);
    PersonListRebuild(const PersonListRebuild&) = delete;
    PersonListRebuild& operator=(const PersonListRebuild&) = delete;

    // Whether a relation-removal message (the person's 64-bit id, then the removed relation bits) takes away
    // one of `bits`: a page rebuilds only for its own relations. False for a cut message.
    static bool RemovalConcerns(engine::MessageReader* reader, std::uint32_t bits);
    // The selected row's person: the name its label in `nameColumn` shows, the character id its row keeps.
    // False without a selection or without a label there.
    static bool SelectedPerson(const CHUDListView* view, int nameColumn, std::wstring& name,
                               std::uint32_t& characterId);
    // The colour style of a person's cells.
    static const CHUDColorStyle* RowColor(bool online);
    // A label cell of the column (its width, its text's height) in the row's colour.
    CHUDLabel* Label(int column, const CHUDString& text, bool online, std::uint32_t format = kCellFormat);
    // Inserts the cell into row `row` (the row key) with its value.
    void Insert(int row, int column, CHUDWindow* cell, std::int32_t value);
    // The key for the next row.
    int NextRow() const;
    // Sorts (the user's column, else `defaultColumn`) and restores the scroll position.
    void Finish(int defaultColumn);

    CHUDListView& View() const { return view_; }

private:
    CHUDListView& view_;
    bool hadScroll_ = false;
    int scrollPos_ = 0;
    int nextRow_ = 0;
};
