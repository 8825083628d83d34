/*
 * Removes the name edit's frame and styles it and its box, then settles the layout once both
 * sheets are set.
 */
#include "ViewEFFName.h"
#include "ui_ViewEFFName.h"

#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"

ViewEFFName::ViewEFFName(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ViewEFFName)
{
    ui->setupUi(this);
    ui->leName->setFrame(false);
    ui->leName->setStyleSheet(clearStyle);
    ui->gbCon->setStyleSheet(effNameBoxStyle);
    settleStyledLayout(this);
}

ViewEFFName::~ViewEFFName()
{
    delete ui;
}
