#include "BWAlertDialog.h"

#include "BWDialogTitleBar.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"

#include <QLabel>
#include <QVBoxLayout>

BWAlertDialog::BWAlertDialog(QWidget *content, const QString &negativeText, BWDialogCallback onNegative,
                             BWAlertDialogOptions options, QWidget *parent)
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
    if (options.showTitle) {
        _titleBar = new BWDialogTitleBar(options.title.value_or(BWTranslation::text(QStringLiteral("generic_tip"))), this);
        column->addWidget(_titleBar);
    }
    auto *contentBox = new QVBoxLayout;
    contentBox->setContentsMargins(25, 25, 25, 25);
    contentBox->addWidget(content);
    column->addLayout(contentBox);

    BWDialogActions actions;
    actions.positiveText = options.positiveText;
    actions.negativeText = negativeText;
    actions.onPositive = std::move(options.onPositive);
    actions.onNegative = std::move(onNegative);
    actions.dismissAfterClick = options.dismissAfterClick;
    actions.warning = options.warning;
    actions.hidePositive = options.hidePositive;
    actions.hideNegative = options.hideNegative;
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
