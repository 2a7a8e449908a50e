#include "BWAlertDialog.h"

#include "BWDialogTitleBar.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"

#include <QLabel>
#include <QVBoxLayout>

BWAlertDialog::BWAlertDialog(QWidget *content, BWDialogActions actions, BWAlertDialogTitle title, QWidget *parent)
    : QWidget(parent)
    , _content(content)
{
    setFixedWidth(boxWidth);
    setMaximumHeight(maxHeight);
    fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    if (title.showTitle) {
        _titleBar = new BWDialogTitleBar(title.title.value_or(BWTranslation::text(QStringLiteral("generic_tip"))), this);
        column->addWidget(_titleBar);
    }
    auto *contentBox = new QVBoxLayout;
    contentBox->setContentsMargins(25, 25, 25, 25);
    contentBox->addWidget(content);
    column->addLayout(contentBox);

    _actionBar = new BWDialogActionBar(std::move(actions), this);
    auto *actionBox = new QVBoxLayout;
    actionBox->setContentsMargins(0, 0, 25, 25);
    actionBox->addWidget(_actionBar);
    column->addLayout(actionBox);
}

BWAlertMessageWidget::BWAlertMessageWidget(const QString &message, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *label = plainLabel(message, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, this);
    label->setWordWrap(true);
    layout->addWidget(label);
}
