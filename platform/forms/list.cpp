/*
 * Keeps list and combo box items in `detail::ItemStore`: blocks of items plus a parallel `starts_`
 * vector holding the index of each block's first item. Lookup is a binary search, and an insert or
 * erase touches one block plus the later starts. Each change to the items keeps `listIndex_` (the
 * selection) and `newIndex_` (the latest added position) in step, tells a live peer which range
 * changed, and calls the `AfterItemsChanged`, `AfterSelect` and `AfterClear` hooks. `ListBox` uses
 * those hooks to keep `topIndex_` in range, and `ComboBox` uses them to keep `text_` following the
 * selection. Sorted lists put each new item after its equals.
 */
#include "platform/forms/list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

namespace detail {

std::pair<std::size_t, std::size_t> ItemStore::locate(int i) const {
    // Index `size_` or beyond maps to the past-the-end block, which `insert` never reaches because
    // it handles `i == size_` itself.
    if (i >= size_) return {blocks_.size(), 0};
    // Callers pass i >= 0. With starts {0, 50, 100} and i 75, upper_bound lands on entry 2, so b
    // is 1 and k is 25.
    const auto b = static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), i) - starts_.begin()) - 1;
    return {b, static_cast<std::size_t>(i - starts_[b])};
}

const ItemStore::Item& ItemStore::at(int i) const {
    // There is no range check; callers check the index first.
    auto [b, k] = locate(i);
    return blocks_[b][k];
}

ItemStore::Item& ItemStore::at(int i) {
    auto [b, k] = locate(i);
    return blocks_[b][k];
}

void ItemStore::insert(int i, Item item) {
    // The first insert opens an empty block starting at 0, which it fills at once, so no block
    // stays empty.
    if (blocks_.empty()) {
        blocks_.emplace_back();
        starts_.push_back(0);
    }
    std::size_t b, k;
    // Appending goes to the end of the last block; `locate(size_)` would name a block that does
    // not exist.
    if (i == size_) {
        b = blocks_.size() - 1;
        k = blocks_[b].size();
    } else {
        std::tie(b, k) = locate(i);
    }
    auto& block = blocks_[b];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(k), std::move(item));
    ++size_;
    // Every block after `b` now starts one later.
    for (std::size_t n = b + 1; n < starts_.size(); ++n) ++starts_[n];
    // A block that reaches 2*kBlock splits: the first kBlock items stay, and the rest become a new
    // block starting at `starts_[b] + kBlock`.
    if (block.size() >= 2 * kBlock) {
        std::vector<Item> tail(std::make_move_iterator(block.begin() + kBlock), std::make_move_iterator(block.end()));
        block.resize(kBlock);
        const auto at = static_cast<std::ptrdiff_t>(b) + 1;
        blocks_.insert(blocks_.begin() + at, std::move(tail));
        starts_.insert(starts_.begin() + at, starts_[b] + static_cast<int>(kBlock));
    }
}

void ItemStore::push_back(Item item) {
    // Bulk appends fill the last block to kBlock and then open a new one starting at `size_`; they
    // never need a split.
    if (blocks_.empty() || blocks_.back().size() >= kBlock) {
        blocks_.emplace_back().reserve(kBlock);
        starts_.push_back(size_);
    }
    blocks_.back().push_back(std::move(item));
    ++size_;
}

void ItemStore::erase(int i) {
    auto [b, k] = locate(i);
    auto& block = blocks_[b];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(k));
    --size_;
    for (std::size_t n = b + 1; n < starts_.size(); ++n) --starts_[n];
    // Empty blocks are removed, because `upper_bound` reads each block's `front()`.
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(b));
    }
}

void ItemStore::clear() {
    blocks_.clear();
    starts_.clear();
    size_ = 0;
}

int ItemStore::upper_bound(std::string_view text) const {
    // The first block whose first item is greater, then within the block before it.
    auto firstGreater = std::partition_point(blocks_.begin(), blocks_.end(), [&](const std::vector<Item>& block) {
        // The store must be in `TextLess` order. This finds the first block whose first item is
        // greater than text.
        return !vb::TextLess(text, block.front().text);
    });
    // An empty store, or text below the first item, gives 0. With blocks [a, c] and [e, g], "d"
    // finds [e, g], steps back to [a, c], and returns 0 + 2 = 2.
    if (firstGreater == blocks_.begin()) return 0;
    auto block = std::prev(firstGreater);
    auto pos = std::partition_point(block->begin(), block->end(),
                                    [&](const Item& item) { return !vb::TextLess(text, item.text); });
    return starts_[static_cast<std::size_t>(block - blocks_.begin())] + static_cast<int>(pos - block->begin());
}

}  // namespace detail

namespace {

// Error 381 for `ItemData`, `SetList` and `SetItemData` out of range.
[[noreturn]] void BadIndex() { throw vb::Error(381, "Invalid property array index"); }

bool StartsWithText(std::string_view text, std::string_view prefix) {
    // Compares the prefix-sized head, ignoring case; a text shorter than the prefix never matches.
    return text.size() >= prefix.size() && vb::StrComp(text.substr(0, prefix.size()), prefix, vb::Compare::Text) == 0;
}

}  // namespace

std::string ListControl::List(int index) const {
    // Out of range, -1 included, gives an empty string instead of an error; `ComboBox::Text`
    // depends on that with no selection.
    if (index < 0 || index >= items_.size()) return {};
    return items_.at(index).text;
}

Long ListControl::ItemData(int index) const {
    if (index < 0 || index >= items_.size()) BadIndex();
    return items_.at(index).data;
}

void ListControl::AddItem(std::string text) {
    // A sorted list places the new item after its equals, so equal texts keep the order they were
    // added in.
    int at = sorted_ ? items_.upper_bound(text) : items_.size();
    AddItem(std::move(text), at);
}

void ListControl::AddItem(std::string text, int index) {
    // `index == size()` is allowed and appends.
    if (index < 0 || index > items_.size()) throw vb::Error(vb::errInvalidProcedureCall);
    items_.insert(index, {std::move(text), 0});
    newIndex_ = index;
    // An item inserted at or before the selection pushes it down: a selection at 3 with an insert
    // at 3 becomes 4.
    if (listIndex_ >= index) ++listIndex_;
    if (Peer* p = LivePeer()) p->ItemsInserted(index, 1);
    AfterItemsChanged();
}

namespace {

// The positions of the items in sorted order, equal ones in the order given. Each item's key is
// built once: the eight lower-case bytes after the part all texts share, which settle most
// comparisons; texts of equal keys compare whole.
std::vector<int> SortedOrder(const std::vector<ListItem>& items) {
    // `items` must not be empty. `common` shrinks to the prefix that every text shares with the
    // first one, and stops early at 0.
    const std::string_view first = items.front().text;
    std::size_t common = first.size();
    for (const auto& item : items) {
        if (common == 0) break;
        if (item.text.size() >= common && std::memcmp(item.text.data(), first.data(), common) == 0) continue;
        common = vb::TextCommonPrefix(first.substr(0, common), item.text);
    }
    struct Key {
        std::uint64_t head;
        int index;
    };
    std::vector<Key> keys(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys[i] = {vb::LCaseWord(items[i].text, common), static_cast<int>(i)};
    std::sort(keys.begin(), keys.end(), [&items](const Key& a, const Key& b) {
        // Different heads settle the order. Equal heads compare the whole texts, and ties fall
        // back to the given position, which keeps equal texts stable.
        if (a.head != b.head) return a.head < b.head;
        const int c = vb::StrComp(items[static_cast<std::size_t>(a.index)].text,
                                  items[static_cast<std::size_t>(b.index)].text, vb::Compare::Text);
        return c < 0 || (c == 0 && a.index < b.index);
    });
    std::vector<int> order;
    order.reserve(items.size());
    for (const Key& k : keys) order.push_back(k.index);
    return order;
}

}  // namespace

// Whether the texts may simply follow the list's items.
template <class Texts, class TextOf>
bool ListControl::FollowInOrder(const Texts& texts, TextOf textOf) const {
    // An unsorted list or no texts can always be appended.
    if (!sorted_ || texts.empty()) return true;
    const int before = items_.size();
    // The first new text must not sort below the list's last item, and the new texts must not go
    // down. Equal texts pass, which matches `upper_bound`'s after-the-equals placement.
    if (before > 0 && vb::TextLess(textOf(texts.front()), items_.at(before - 1).text)) return false;
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (vb::TextLess(textOf(texts[i]), textOf(texts[i - 1]))) return false;
    return true;
}

void ListControl::Appended(int before) {
    newIndex_ = items_.size() - 1;  // the selection, if any, lies before them
    // The peer gets the whole appended range [before, size()).
    if (Peer* p = LivePeer()) p->ItemsInserted(before, items_.size() - before);
    AfterItemsChanged();
}

void ListControl::AddItems(std::vector<std::string> texts) {
    if (texts.empty()) return;
    // Out-of-order texts are wrapped as items with data 0 and handed to the merging overload.
    if (FollowInOrder(texts, [](const std::string& t) -> const std::string& { return t; })) {
        // The usual way to fill a list from a table sorted ahead: no copy of the texts.
        const int before = items_.size();
        for (auto& text : texts) items_.push_back({std::move(text), 0});
        Appended(before);
        return;
    }
    std::vector<ListItem> items;
    items.reserve(texts.size());
    for (auto& text : texts) items.push_back({std::move(text), 0});
    AddItems(std::move(items));
}

void ListControl::AddItems(std::vector<ListItem> items) {
    if (items.empty()) return;
    const int before = items_.size();
    const auto count = static_cast<int>(items.size());
    const bool inOrder = FollowInOrder(items, [](const ListItem& i) -> const std::string& { return i.text; });
    // For example, 3 items into a list of 1000 gives 1000 > 192, so each item is inserted on its
    // own instead of the whole list being rebuilt.
    if (!inOrder && before > 64 * count) {
        // A few into many: each goes to its place.
        for (auto& item : items) {
            AddItem(std::move(item.text));
            // `AddItem` stores data 0, so the item's data is written back at `newIndex_`.
            items_.at(newIndex_).data = item.data;
        }
        return;
    }
    if (inOrder) {
        for (auto& item : items) items_.push_back(std::move(item));
        Appended(before);
        return;
    }
    // Merged with the list, an equal item of the list first, as inserting each after its equals
    // does.
    const std::vector<int> order = SortedOrder(items);
    detail::ItemStore merged;
    int selected = -1;
    std::size_t next = 0;
    // `newIndex_` ends at the merged position of the last item in the given vector, as a last
    // `AddItem` would leave it.
    auto takeAdded = [&] {
        const int i = order[next++];
        if (i == count - 1) newIndex_ = merged.size();
        merged.push_back(std::move(items[static_cast<std::size_t>(i)]));
    };
    int at = 0;
    items_.drain([&](ListItem&& item) {
        while (next < order.size() && vb::TextLess(items[static_cast<std::size_t>(order[next])].text, item.text)) takeAdded();
        // `at` counts the old positions, so `selected` becomes the selected item's place in the
        // merged store.
        if (at++ == listIndex_) selected = merged.size();
        merged.push_back(std::move(item));
    });
    while (next < order.size()) takeAdded();
    items_ = std::move(merged);
    if (listIndex_ >= 0) listIndex_ = selected;
    if (Peer* p = LivePeer()) {
        // An empty list before means every item was inserted at 0; otherwise the peer reloads
        // everything.
        if (before == 0) p->ItemsInserted(0, count);
        else p->ItemsReset();
    }
    AfterItemsChanged();
}

void ListControl::RemoveItem(int index) {
    if (index < 0 || index >= items_.size()) throw vb::Error(vb::errInvalidProcedureCall);
    items_.erase(index);
    // Removing the selection clears it and announces `ListIndex` without a `Click`. Removing an
    // item above it shifts it up: a selection at 5 with item 2 removed becomes 4.
    newIndex_ = -1;
    bool selectionGone = listIndex_ == index;
    if (selectionGone) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    if (Peer* p = LivePeer()) p->ItemsRemoved(index, 1);
    if (selectionGone) Notify(Property::ListIndex);
    AfterItemsChanged();
}

void ListControl::Clear() {
    items_.clear();
    newIndex_ = -1;
    listIndex_ = -1;
    if (Peer* p = LivePeer()) p->ItemsReset();
    // `ListIndex` is announced even when nothing was selected; `AfterClear` then lets a combo box
    // empty its text.
    Notify(Property::ListIndex);
    AfterClear();
    AfterItemsChanged();
}

namespace {

// The first item from after `startAfter` to the end, then from the start up to it, that matches.
template <class Match>
int FindWrapping(const detail::ItemStore& items, int startAfter, Match match) {
    const int n = items.size();
    if (n == 0) return -1;
    // A `startAfter` outside [-1, n) searches from item 0. With n 5 and startAfter 2, items 3 and
    // 4 are searched, then 0 through 2, so the start item is checked last.
    const int start = startAfter < -1 || startAfter >= n ? -1 : startAfter;
    int found = -1;
    auto scan = [&](int from, int to) {
        int i = from;
        items.visit_from(from, [&](const ListItem& item) {
            // Returning false stops `visit_from`: at the range's end, or at the first match.
            if (i >= to) return false;
            if (match(item.text)) {
                found = i;
                return false;
            }
            ++i;
            return true;
        });
    };
    scan(start + 1, n);
    if (found < 0) scan(0, start + 1);
    return found;
}

}  // namespace

int ListControl::FindString(std::string_view prefix, int startAfter) const {
    // An empty prefix finds nothing instead of matching the first item.
    if (prefix.empty()) return -1;
    return FindWrapping(items_, startAfter, [&](const std::string& text) { return StartsWithText(text, prefix); });
}

int ListControl::FindStringExact(std::string_view text, int startAfter) const {
    return FindWrapping(items_, startAfter,
                        [&](const std::string& item) { return vb::StrComp(item, text, vb::Compare::Text) == 0; });
}

void ListControl::SetListIndex(int index) {
    // -1 clears the selection. An unchanged index returns without a `Click`. `AfterSelect` runs
    // before `Click`, so the handler already sees the new top row or combo text.
    if (index < -1 || index >= items_.size()) throw vb::Error(vb::errInvalidPropertyValue);
    if (index == listIndex_) return;
    listIndex_ = index;
    Notify(Property::ListIndex);
    AfterSelect(true);
    detail::Fire(Click);
}

void ListControl::SetList(int index, std::string text) {
    if (index < 0 || index >= items_.size()) BadIndex();
    auto& item = items_.at(index);
    // Unchanged text sends no notice. The item keeps its place, even in a sorted list.
    if (item.text == text) return;
    item.text = std::move(text);
    Notify(Property::ListItem, index);
}

void ListControl::SetItemData(int index, Long data) {
    if (index < 0 || index >= items_.size()) BadIndex();
    items_.at(index).data = data;
    Notify(Property::ListItem, index);
}

void ListControl::SetSorted(bool sorted) {
    if (sorted_ == sorted) return;
    sorted_ = sorted;
    Notify(Property::Style);
    // Turning sorting off keeps the current order. Sorting a list copies every item, sorts the
    // copies stably, and rebuilds the store, then drops the selection and `newIndex_`.
    if (!sorted || items_.size() < 2) return;
    std::vector<detail::ItemStore::Item> all;
    for (int i = 0; i < items_.size(); ++i) all.push_back(items_.at(i));
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return vb::TextLess(a.text, b.text); });
    items_.clear();
    for (auto& item : all) items_.insert(items_.size(), std::move(item));
    listIndex_ = -1;
    newIndex_ = -1;
    if (Peer* p = LivePeer()) p->ItemsReset();
}

// ---- ListBox ----

ListBox::ListBox(Form& form, std::string name, int index) : ListT(ControlKind::ListBox, form, std::move(name), index) {
    backColor_ = vbWindowBackground;
}
ListBox::ListBox(Control& c, std::string name, int index) : ListT(ControlKind::ListBox, c, std::move(name), index) {
    backColor_ = vbWindowBackground;
}

ListBox& ListBox::Text(std::string_view text) {
    SetListIndex(FindStringExact(text));
    return *this;
}

int ListBox::VisibleRows() const {
    // A fixed-single border takes 4 pixels off the height, and the rest is divided by the font's
    // line height, floored, with at least 1 row. An inner height of 1440 with rows of 240 gives 6.
    // The row height is raised to at least 1 so the division cannot be by zero.
    double inner = height_ - (borderStyle_ == vbFixedSingle ? 4 * kTwipsPerPixel : 0);
    double row = backend().Metrics().LineHeight(font_);
    return std::max(1, static_cast<int>(std::floor(inner / std::max(row, 1.0))));
}

ListBox& ListBox::TopIndex(int index) {
    // Clamped to 0 through the last item; an empty list gives 0.
    int top = std::clamp(index, 0, std::max(0, ListCount() - 1));
    if (top == topIndex_) return *this;
    topIndex_ = top;
    Notify(Property::TopIndex);
    return *this;
}

ListBox& ListBox::BorderStyle(Integer v) { borderStyle_ = v; Notify(Property::Appearance); return *this; }

void ListBox::AfterSelect(bool) {
    if (listIndex_ < 0) return;
    int rows = VisibleRows();
    // The list scrolls as little as needed: with top 0 and 6 rows, selecting item 8 makes the top
    // 3, so rows 3 to 8 show.
    if (listIndex_ < topIndex_) TopIndex(listIndex_);
    else if (listIndex_ >= topIndex_ + rows) TopIndex(listIndex_ - rows + 1);
}

void ListBox::AfterItemsChanged() {
    // Removed items can leave the top past the end; it is pulled back and announced.
    int top = std::clamp(topIndex_, 0, std::max(0, ListCount() - 1));
    if (top != topIndex_) {
        topIndex_ = top;
        Notify(Property::TopIndex);
    }
}

// ---- ComboBox ----

ComboBox::ComboBox(Form& form, std::string name, int index) : ListT(ControlKind::ComboBox, form, std::move(name), index) {
    backColor_ = vbWindowBackground;
}
ComboBox::ComboBox(Control& c, std::string name, int index) : ListT(ControlKind::ComboBox, c, std::move(name), index) {
    backColor_ = vbWindowBackground;
}

ComboBox& ComboBox::Style(Integer v) {
    // Accepts only styles from `vbComboDropdown` to `vbComboDropdownList`.
    if (v < vbComboDropdown || v > vbComboDropdownList) throw vb::Error(vb::errInvalidPropertyValue);
    style_ = v;
    Notify(Property::Style);
    return *this;
}

std::string ComboBox::Text() const {
    // A drop-down list's text is its selected item, or empty when none is selected.
    if (style_ == vbComboDropdownList) return List(listIndex_);
    return text_;
}

ComboBox& ComboBox::Text(std::string text) {
    if (style_ == vbComboDropdownList) {
        // An empty text clears the selection. A text matching an item selects it, which fires
        // `Click` if the selection changes. Any other text raises error 383.
        int i = text.empty() ? -1 : FindStringExact(text);
        if (i < 0 && !text.empty()) throw vb::Error(383, "'Text' property is read-only");
        SetListIndex(i);
        return *this;
    }
    if (text == text_) return *this;
    text_ = std::move(text);
    // In editable styles the selection follows an exact match that ignores case, or becomes -1.
    // `ListIndex` is announced only if it moved, no `Click` runs, and `Change` fires.
    int i = FindStringExact(text_);
    bool moved = i != listIndex_;
    listIndex_ = i;
    Notify(Property::Text);
    if (moved) Notify(Property::ListIndex);
    detail::Fire(Change);
    return *this;
}

void ComboBox::AfterSelect(bool) {
    // In editable styles, a new selection copies its item into the text, or empties the text when
    // it is -1. It announces `Text` but fires no `Change`.
    if (style_ == vbComboDropdownList) return;
    std::string t = List(listIndex_);
    if (t == text_) return;
    text_ = std::move(t);
    Notify(Property::Text);
}

void ComboBox::AfterClear() {
    // Only a non-empty text is cleared and announced.
    if (!text_.empty()) {
        text_.clear();
        Notify(Property::Text);
    }
}

}  // namespace forms
