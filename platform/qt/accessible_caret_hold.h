#pragma once
// While the focus moves to or from a text box, the caret and selection events Qt tells of it
// before the focus are held back: a reader that heard them first would take the box for focused
// already and not speak the focus, or would say "Text unselected" of the box left behind.
class QWidget;

namespace qtui {

// The text box (or the line edit of `owner`, an editable drop-down) is taking the focus: the
// caret and selection events it sends meanwhile, which Qt tells before the focus, are dropped
// until Qt has told the focus. A reader that hears them first takes the box for focused already
// and does not speak the focus.
void HoldCaretUntilFocusTold(QWidget* box, QWidget* owner = nullptr);

// The text box is losing the focus: the selection it clears meanwhile is dropped until Qt has
// told the new focus, or a reader still at the box says "Text unselected".
void HoldCaretWhileFocusLeaves(QWidget* box);

}  // namespace qtui
