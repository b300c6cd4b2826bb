#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// One window's kept work: Changed() keeps it a moment after the last change, KeepNow() at
// once (while the window is modified), and it is forgotten as soon as the window is no longer
// modified (saved, discarded, or replaced by a file), without the window saying so.
class RecoveryKeeper : public QObject {
public:
    RecoveryKeeper(const QString& kind, std::function<QString()> origin, std::function<QByteArray()> text, QWidget* window);
    ~RecoveryKeeper() override;

    void Changed();
    void KeepNow();

    static constexpr int kDelayMs = 2000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Forget();

    QWidget* window_;
    QString kind_, path_;
    std::function<QString()> origin_;
    std::function<QByteArray()> text_;
    QTimer timer_;
};
