#pragma once

#include "pages/mixer/UIMixItemI.h"
#include "screenkit/Styles.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

// How a mixer cell looks by its own form: its frame carries the normal or
// the selected look, and its edit and switch are clear over the frame.
namespace MixerCellLook {

inline const QString normalFrame = QStringLiteral(
    "#groupBox{background-color:#2B333C;color:#ffffff;border-color:#3F4F5E;border-radius:0px;border-width:1px;"
    "border-style: solid;}");
inline const QString selectedFrame = QStringLiteral(
    "#groupBox{background-color:#2B333C;color:#ffffff;border-color:#3DA1FF;border-radius:0px;border-width:1px;"
    "border-style: solid;}");
// Clear, and without the bevel Fusion draws for a button with no border style.
inline const QString clearPart = QStringLiteral("background-color:#00000000;border-width:0px;border-style:none;");

inline const QColor normalBorder(0x3F, 0x4F, 0x5E);
inline const QColor selectedBorder(0x3D, 0xA1, 0xFF);

// A widget painted afresh, as QWidget::grab does, over magenta: a pixel
// that no widget paints stays magenta.
inline QImage paintedOverMagenta(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

// Every cell below `root` dressed with those sheets, each its own, the style
// painting its frame and switch: the reference for how the cells look.
inline void dressWithTheirOwnSheets(QWidget *root)
{
    for (UIMixItemI *cell : root->findChildren<UIMixItemI *>()) {
        auto *frame = cell->findChild<QGroupBox *>(QStringLiteral("groupBox"));
        auto *edit = cell->findChild<QLineEdit *>(QStringLiteral("leVal"));
        auto *button = cell->findChild<QPushButton *>(QStringLiteral("btnSW"));
        frame->setStyleSheet(frame->styleSheet() == mixCellSelectedStyle ? selectedFrame : normalFrame);
        edit->setStyleSheet(clearPart);
        button->setStyleSheet(clearPart);
        for (QWidget *part : {static_cast<QWidget *>(frame), static_cast<QWidget *>(edit), static_cast<QWidget *>(button)})
            part->setAttribute(Qt::WA_OpaquePaintEvent, false);
        frame->removeEventFilter(cell);
        button->removeEventFilter(cell);
    }
}

} // namespace MixerCellLook
