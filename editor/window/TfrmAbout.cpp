/*
 * Builds a small fixed-size dialog whose labels, logo and button stand at absolute pixel
 * positions. The constructor creates all the controls as children of the dialog, which deletes
 * them with itself, and paints the logo in code rather than loading it. CentreOn only moves the
 * box, so it can be called at any time after construction. The OK button ends the dialog through
 * btnOKClick.
 */
#include "editor/window/TfrmAbout.h"

#include "desktop/PaletteColours.h"
#include "editor/window/logic/AboutText.h"
#include "generated/TarvoVersion.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace tarvo::editor {

namespace {

// The text column starts at 96 and is 280 wide, so it ends at 376; a client width below that would
// clip it.
constexpr int kAboutClientWidth = 385;
constexpr int kAboutClientHeight = 192;
constexpr int kLogoSize = 64;

// The maker's mark: a rounded square with an "H" and a key below it.
QPixmap HalvernLogo() {
    QPixmap picture(kLogoSize, kLogoSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(32, 72, 128));
    painter.drawRoundedRect(QRectF(2, 2, kLogoSize - 4, kLogoSize - 4), 12, 12);
    painter.setBrush(QColor(166, 202, 240));
    painter.drawRoundedRect(QRectF(14, 44, 36, 10), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    // A size in pixels keeps the letter in proportion to the 64-pixel picture whatever the
    // screen's resolution.
    font.setPixelSize(30);
    painter.setFont(font);
    // Text is drawn with the pen, so the NoPen used for the filled shapes has to be replaced
    // first.
    painter.setPen(Qt::white);
    // The text area runs from 6 to 44 and so ends where the bar below begins.
    painter.drawText(QRect(0, 6, kLogoSize, 38), Qt::AlignCenter, QStringLiteral("H"));
    return picture;
}

QLabel* MakeAboutLabel(QWidget* parent, const char* name, const QString& text, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    return label;
}

} // namespace

// The window flags name a title bar but no close button.
TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kAboutClientWidth, kAboutClientHeight);
    // White in a light palette, dark in a dark one.
    PaintOnBase(this);

    HalvernLogoImage =
        MakeAboutLabel(this, "HalvernLogoImage", QString(), QRect(16, 16, kLogoSize, kLogoSize));
    HalvernLogoImage->setPixmap(HalvernLogo());

    lblTitle = MakeAboutLabel(this, "lblTitle", QStringLiteral("Halvern  KeywrightTarvo"),
                              QRect(96, 20, 280, 24));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    // Scales the inherited size, so a 10 point font gives a 13 point title.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblTitle->setFont(bold);

    lblDescription = MakeAboutLabel(
        this, "lblDescription",
        QStringLiteral("Configuration program for Tarvo-series Quillon Serial Keypads"),
        QRect(96, 52, 280, 40));
    lblDescription->setWordWrap(true);

    lblVersion =
        MakeAboutLabel(this, "lblVersion", QString::fromStdString(VersionLine(TARVO_VERSION)),
                       QRect(96, 100, 280, 20));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Centres the 80-pixel button: 385 / 2 is 192 in whole numbers, less 40 gives a left edge of
    // 152.
    btnOK->setGeometry(kAboutClientWidth / 2 - 40, 148, 80, 28);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);
}

void TfrmAbout::CentreOn(const QWidget& owner) {
    const QRect main = owner.frameGeometry();
    // With the owner's frame at left 100 and 800 wide, a 385-wide box goes to 100 + 400 - 192 =
    // 308.
    move(main.left() + main.width() / 2 - width() / 2,
         main.top() + main.height() / 2 - height() / 2);
}

void TfrmAbout::btnOKClick() {
    // Hides the dialog and makes a running exec() return Accepted.
    accept();
}

} // namespace tarvo::editor
