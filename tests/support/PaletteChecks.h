#pragma once

// Checks of what a window draws with its palette: a dark palette like a dark
// desktop theme's, set on the application for the life of a test, and the
// contrast of text and lines against what they are drawn on.

#include "common/Contrast.h"
#include "desktop/PaletteColours.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvo::test {

// The palettes the windows are checked under: the application's own (light
// on the test platform) and a dark one.
enum class Theme { Light, Dark };

inline std::string ThemeName(const ::testing::TestParamInfo<Theme>& info) {
    return info.param == Theme::Light ? "Light" : "Dark";
}

// Light text on dark windows, fields and buttons, as dark desktop themes give.
inline QPalette DarkPalette() {
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor button(60, 60, 64);
    const QColor text(230, 230, 230);
    const QColor dim(128, 128, 128);
    QPalette palette(button, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 120, 120));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dim);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dim);
    return palette;
}

// Sets the application's palette for `theme` while it lives (the light one
// is the application's own), then puts the one before back.
class ApplicationTheme {
  public:
    explicit ApplicationTheme(Theme theme) : saved_(QApplication::palette()) {
        if (theme == Theme::Dark)
            QApplication::setPalette(DarkPalette());
    }
    ~ApplicationTheme() { QApplication::setPalette(saved_); }
    ApplicationTheme(const ApplicationTheme&) = delete;
    ApplicationTheme& operator=(const ApplicationTheme&) = delete;

  private:
    QPalette saved_;
};

inline bool IsWhite(const QColor& colour) {
    return colour.rgb() == QColor(Qt::white).rgb();
}

// The colour `widget` is drawn on: its own background where it fills it,
// otherwise that of the nearest widget around it that does (the window's at
// the end).
inline QColor BackgroundBehind(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

// Expects `ink` to read on `background`: a contrast of at least 4.5.
inline void ExpectLegible(const QColor& ink, const QColor& background, const std::string& what) {
    EXPECT_GE(ContrastRatioOf(ink, background), kLegibleContrast)
        << what << ": " << ink.name().toStdString() << " on " << background.name().toStdString();
}

// Expects the text of `widget`, in its foreground role, to read on what it is
// drawn on.
inline void ExpectTextLegible(const QWidget* widget) {
    ExpectLegible(widget->palette().color(widget->foregroundRole()), BackgroundBehind(widget),
                  widget->objectName().toStdString() + " (" + widget->metaObject()->className() +
                      ")");
}

// The share of a picture's rim, its mostly covered pixels beside a mostly
// clear one, that reads on `face`: how well its outline stands out from what
// it is shown on. (The edges of round shapes are only partly covered.)
inline double LegibleRimShare(const QImage& picture, const QColor& face) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int rim = 0;
    int legible = 0;
    const auto transparent = [&image](int x, int y) {
        return x < 0 || y < 0 || x >= image.width() || y >= image.height() ||
               qAlpha(image.pixel(x, y)) < 96;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 160)
                continue;
            if (!transparent(x - 1, y) && !transparent(x + 1, y) && !transparent(x, y - 1) &&
                !transparent(x, y + 1))
                continue;
            ++rim;
            if (ContrastRatioOf(QColor(image.pixel(x, y)), face) >= kLegibleContrast)
                ++legible;
        }
    }
    return rim == 0 ? 0.0 : static_cast<double>(legible) / rim;
}

inline double LegibleRimShare(const QIcon& icon, int size, const QColor& face) {
    return LegibleRimShare(icon.pixmap(size, size).toImage(), face);
}

// The colour most pixels of `image` have.
inline QRgb MostCommonColour(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    QRgb most = 0;
    int best = -1;
    for (const auto& [colour, count] : counts) {
        if (count > best) {
            most = colour;
            best = count;
        }
    }
    return most;
}

} // namespace tarvo::test
