#pragma once

class QWidget;

// Lets the window's menu shortcuts through its text fields, except the keys a field really
// edits with (copy, cut, paste, undo, redo, select all, and keys without Ctrl or Alt). On X11 a
// line edit also takes Emacs keys such as Ctrl+E and Ctrl+K, which would silence "Export
// table…" and "Normal forms and map" while the cursor is in the formula field.
void LetShortcutsThroughFields(QWidget* window);
