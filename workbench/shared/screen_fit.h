#pragma once

#include <QSize>

class QWidget;

// Gives a window the size it asks for, or less where its screen has no room for that with the
// window system's frame around it; once shown and framed, moves it, if need be, so that the
// whole frame is on the screen. At twice the scale a screen of 1280 × 1024 is 640 × 512.
void FitToScreen(QWidget* window, QSize wanted);

// Resizes a shown window towards `wanted`, as far as its screen has room, and keeps it whole.
void ResizeWithinScreen(QWidget* window, QSize wanted);

// Puts a window beside another on their screen, on the side with more room, narrower if need
// be, so that it does not cover what it belongs to; where neither side has room for a usable
// window, leaves it where it is.
void PlaceBeside(QWidget* window, const QWidget* other);
