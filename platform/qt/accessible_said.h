#pragma once
// What a screen reader is told when a value or a result changes, besides what the interfaces of
// accessible_controls.h answer when it asks: a result said as it appears, in the words the screen
// shows, once, where the user is; a page's instructions as the page comes to the front; the item
// chosen in a list as the list takes the focus.
#include <QAccessible>
#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace forms {
class Control;
}  // namespace forms

namespace qtui {

// Whether anyone hears: a screen reader through the desktop's bridge, or a test's listener.
bool ReaderListening();
// Tells the desktop's bridge of the event, and the listener.
void Tell(QAccessibleEvent& event);

// Hears the change events this backend tells screen readers, besides the desktop's bridge (for
// tests: the offscreen platform has none). An empty one stops.
void ListenAccessible(std::function<void(QAccessibleEvent&)> listener);

// The widget was given a new accessible name: Qt told the desktop's bridge, the listener hears it.
void TellNewName(QWidget* w);

// A container of the form was raised, lowered, shown or hidden: the pictures it may now cover;
// a page now in front says its labels that are said as they appear.
void CoverChanged(const forms::Control& container);

// Says the text to a screen reader at once, as a result that appeared in the window the widget
// is in (when that window is the active one). Said after the handler that set it has run; a
// second text from the same widget before then replaces the first. `evenAway`: said whether or not
// the window is in front or still shown, as the notice of a window that went to the tray is.
void Announce(QWidget* from, const QString& text, bool evenAway = false);

// The list view is taking the focus: Qt tells a reader of the view alone, so the item where its
// caret stands (the food chosen) is told after it, as a focused list's item.
void TellCurrentItemOnFocus(QAbstractItemView* view);

}  // namespace qtui
