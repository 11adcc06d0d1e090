#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace tarvo::editor {

// A label with its text at a fixed place in its parent, as the window lays out its captions.
inline QLabel* MakePlacedLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace tarvo::editor
