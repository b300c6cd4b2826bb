/*
 * Ties one window's text to one file on disk. Saving takes the text from the `text_` callback to
 * SaveWhole; Read hands a file's text back without touching the window, and faults go out through
 * `say_`. The path, the title and the modified flag change together in KeptAt, so a caller of Read
 * puts the text in the window first and then calls KeptAt.
 */
#include "workbench/shared/text_document.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

#include "workbench/shared/window_helpers.h"

TextDocument::TextDocument(QMainWindow* window, Kind kind, std::function<QString()> text, std::function<void(const QString&)> say)
    : window_(window), kind_(std::move(kind)), text_(std::move(text)), say_(std::move(say)) {}

QString TextDocument::Folder() const { return path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath(); }

std::optional<QString> TextDocument::Read(const QString& path) {
    QString error;
    std::optional<std::string> text = ReadText(path, &error);
    if (!text) {
        say_(error);
        return std::nullopt;
    }
    return QString::fromUtf8(text->data(), qsizetype(text->size()));
}

bool TextDocument::Save(const QString& path) {
    QString error;
    // A failed write returns before KeptAt, so the window still names the old file and still
    // counts as unsaved.
    if (!SaveWhole(path, text_().toUtf8(), &error)) {
        say_("Not saved: " + error);
        return false;
    }
    KeptAt(path);
    return true;
}

bool TextDocument::SaveAs() {
    QString path = QFileDialog::getSaveFileName(window_, "Save " + kind_.noun, path_.isEmpty() ? SuggestedSavePath(kind_.suggested) : path_,
                                                kind_.filter);
    if (path.isEmpty()) return false;
    RememberSaveFolder(path);
    return Save(path);
}

void TextDocument::KeptAt(const QString& path) {
    path_ = path;
    window_->setWindowModified(false);
    // Qt shows its unsaved mark where "[*]" stands, so setWindowModified needs it in the title.
    window_->setWindowTitle(QFileInfo(path).fileName() + "[*] - " + kind_.title + " - logic-tester");
}

bool TextDocument::MayReplace() {
    if (!window_->isWindowModified()) return true;
    auto answer = QMessageBox::question(window_, kind_.title, "The " + kind_.noun + " is not saved. Save it first?",
                                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // A save that fails, or whose dialog is cancelled, counts as Cancel: the text is not yet on
    // disk.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !SaveHere())) return false;
    window_->setWindowModified(false);
    return true;
}
