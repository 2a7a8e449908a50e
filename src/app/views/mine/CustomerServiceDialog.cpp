/*
 * Builds a fixed-size pop-up from top to bottom: title bar, centred logo and name, then two
 * contact cells in an indented block. Everything happens in the constructor, and only the pointers
 * to the two cells are kept.
 */
#include "CustomerServiceDialog.h"

#include "AppTranslation.h"
#include "MineContactCell.h"
#include "PreviewIcons.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CustomerServiceDialog::CustomerServiceDialog(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(dialogSize);
    fillBackground(this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The widgets made here without a parent get one from the layouts they are put into, so the
    // dialog ends up owning them.
    column->addWidget(new BWDialogTitleBar(translate("mine_contact_us")));
    column->addSpacing(35);

    auto *brand = new QHBoxLayout;
    brand->setSpacing(10);
    // Equal stretches on both sides keep the logo and the name centred.
    brand->addStretch(1);
    auto *logo = new QLabel;
    logo->setPixmap(previewIcon(QStringLiteral("app/app_logo_middle.png"), 28));
    logo->setFixedSize(28, 28);
    brand->addWidget(logo);
    brand->addWidget(plainLabel(translate("app_name"), BWTextStyle{16, QFont::DemiBold}));
    brand->addStretch(1);
    column->addLayout(brand);

    // The cells take the width of the widest, so that their highlights line up.
    auto *contacts = new QWidget;
    // Holds the block at its size hint, so the row's spare width goes to the stretch after it.
    contacts->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *cells = new QVBoxLayout(contacts);
    cells->setContentsMargins(0, 20, 0, 0);
    cells->setSpacing(5);
    _phone = new MineContactCell("mine_customer_service", QString::fromLatin1(SupportContact::phone),
                                 {35, 10, QStringLiteral("icon_contact_service.png")});
    _email = new MineContactCell("mine_mail", QString::fromLatin1(SupportContact::email),
                                 {35, 10, QStringLiteral("icon_contact_email.png")});
    cells->addWidget(_phone);
    cells->addWidget(_email);
    auto *indent = new QHBoxLayout;
    // An indent of 112 in a width of 440 leaves at most 328 for the cells.
    indent->setContentsMargins(112, 0, 0, 0);
    indent->addWidget(contacts);
    indent->addStretch(1);
    column->addLayout(indent);
    column->addStretch(1);
}
