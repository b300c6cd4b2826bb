/*
 * Lets a window's actions win over its text fields when both could take a key. A single filter on
 * the application sees the ShortcutOverride event that Qt sends a focused field before trying
 * shortcuts. It acts only in windows marked with a property, and only when the key matches an
 * enabled action of that window.
 */
#include "workbench/shared/field_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr const char* kProperty = "letsShortcutsThroughFields";

// Shift alone is not counted as a modifier here, so capitals and shifted symbols stay with the
// field.
bool IsEditingKey(QKeyEvent* key) {
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return true;
    for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                        QKeySequence::Redo, QKeySequence::SelectAll})
        if (key->matches(k)) return true;
    return false;
}

bool IsField(QObject* object) {
    return qobject_cast<QLineEdit*>(object) || qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QTextEdit*>(object);
}

class FieldShortcuts : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !IsField(watched)) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        auto* key = static_cast<QKeyEvent*>(event);
        if (!window->property(kProperty).toBool() || IsEditingKey(key)) return false;
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : window->findChildren<QAction*>()) {
            // A WidgetShortcut action answers only while its own widget has focus, so the field
            // keeps that key.
            if (!action->isEnabled() || action->shortcutContext() == Qt::WidgetShortcut) continue;
            for (const QKeySequence& keys : action->shortcuts())
                if (keys == pressed) {
                    // Returning true as well stops the field from seeing the event and accepting
                    // it.
                    event->ignore();  // the field leaves it: the shortcut map gives it to the action
                    return true;
                }
        }
        return false;
    }
};

}  // namespace

void LetShortcutsThroughFields(QWidget* window) {
    // Created on the first call and owned by the application; later calls only mark their window.
    static FieldShortcuts* filter = [] {
        auto* f = new FieldShortcuts(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    (void)filter;
    window->setProperty(kProperty, true);
}
