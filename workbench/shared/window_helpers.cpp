#include "workbench/shared/window_helpers.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QStatusBar>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include "logic/text_file.h"
#include "workbench/shared/screen_fit.h"

QAction* AddAction(QMenu* menu, const QString& caption, const QKeySequence& keys, std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, action, run);
    return action;
}

std::optional<std::string> ReadText(const QString& path, QString* error) {
    auto read = logic::ReadTextFile(QFile::encodeName(path).toStdString());
    if (auto* refusal = std::get_if<logic::FileRefusal>(&read)) {
        *error = path + ": cannot be read: " + QString::fromStdString(refusal->why);
        return std::nullopt;
    }
    return std::move(std::get<std::string>(read));
}

bool SaveWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here: a buffered write's failure at
    // commit is not always reported, and the cut file would take the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = path + ": cannot be written: " + file.errorString();
        return false;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        // The system's own reason ("No space left on device"): Qt says "Unknown error" for a short write.
        int reason = errno;
        *error = path + ": cannot be written: " + (reason ? QString::fromLocal8Bit(std::strerror(reason)) : file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = path + ": cannot be written: " + file.errorString();
        return false;
    }
    return true;
}

void ShowHelpBox(QWidget* parent, const QString& title, const QString& text, bool mono) {
    // A window of its own beside the parent, its text scrolling: a message box grows past the
    // screen at twice the scale, and a screen reader reads a text field line by line.
    auto* box = new QDialog(parent);
    box->setWindowTitle(title);
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto* view = new QPlainTextEdit(text, box);
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    view->setAccessibleName(title);
    if (mono) {
        QFont font("Courier New");
        font.setStyleHint(QFont::Monospace);
        view->setFont(font);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box);
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::close);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(view);
    layout->addWidget(buttons);
    const QFontMetrics metrics(view->font());
    FitToScreen(box, {metrics.horizontalAdvance(QString(84, 'x')), metrics.lineSpacing() * 40});
    box->setModal(false);
    box->show();
}

namespace {
QSettings Folders() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "folders"); }
}  // namespace

QString SuggestedSavePath(const QString& name, const QString& near) {
    QString folder = Folders().value("last-save").toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = near;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name);
}

void RememberSaveFolder(const QString& path) { Folders().setValue("last-save", QFileInfo(path).absolutePath()); }

void CloseOnEscapeWhenSaved(QMainWindow* window, std::function<bool()> nothing_unsaved, const QString& why_not) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, [window, nothing_unsaved = std::move(nothing_unsaved), why_not] {
        if (nothing_unsaved()) window->close();
        else window->statusBar()->showMessage(why_not, 5000);
    });
}
