#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMainWindow;

// The file behind a window whose work is one text (a proof, a tree): where it is kept, reading
// and saving it whole, the title that names it, and asking before unsaved work is lost.
class TextDocument {
public:
    struct Kind {
        QString noun;       // "proof": what a question calls it
        QString title;      // "Proof": what the window's title calls it
        QString suggested;  // "my.proof": the name a first save offers
        QString filter;     // "Proofs (*.proof)"
    };
    // `text` gives the window's text; `say` shows a fault in the window.
    TextDocument(QMainWindow* window, Kind kind, std::function<QString()> text, std::function<void(const QString&)> say);

    const QString& Path() const { return path_; }
    // The folder of the file; empty while there is none.
    QString Folder() const;
    // A file's text; none, and the reason said, when it cannot be read.
    std::optional<QString> Read(const QString& path);
    bool Save(const QString& path);
    // Asks where, as Save as… does; false when the user cancels or the save fails.
    bool SaveAs();
    // Saves to the file, or asks where when there is none yet.
    bool SaveHere() { return path_.isEmpty() ? SaveAs() : Save(path_); }
    // The text is the file's at `path`: its name in the title, nothing unsaved.
    void KeptAt(const QString& path);
    // Asks, when the text is unsaved, whether to save it first; false when the user cancels.
    bool MayReplace();

private:
    QMainWindow* window_;
    Kind kind_;
    std::function<QString()> text_;
    std::function<void(const QString&)> say_;
    QString path_;
};
