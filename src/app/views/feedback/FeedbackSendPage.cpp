/*
 * Builds the feedback form and swaps it for a sign-in page according to the login state. The
 * constructor creates the sections once around one FeedbackSendUtil and installs refresh() as that
 * object's rebuild callback. Input goes from a section to the util, which changes its state and
 * calls back; refresh() then makes the sections read that state again.
 */
#include "FeedbackSendPage.h"

#include "AppTranslation.h"
#include "FeedbackSendUtil.h"
#include "FeedbackSendWidgets.h"
#include "FeedbackViews.h"
#include "SceneEmptyLoginPage.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/RetireWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

FeedbackSendPage::FeedbackSendPage(FeedbackSendUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    _stack = FeedbackViews::pageStack(this);
    _form = new QWidget;
    auto *column = new QVBoxLayout(_form);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(20);
    _type = new FeedbackSendTypeWidget(util, _form);
    column->addWidget(_type);
    _content = new FeedbackSendContentWidget(util, _form);
    auto *description = new QVBoxLayout;
    description->setSpacing(12);
    _descriptionLabel = FeedbackViews::sectionLabel(_form);
    description->addWidget(_descriptionLabel);
    description->addWidget(_content);
    column->addLayout(description);
    _images = new FeedbackSendImagesWidget(util, _form);
    column->addWidget(_images);
    _phone = new FeedbackSendPhoneWidget(util, _form);
    column->addWidget(_phone);

    _submitRow = new QHBoxLayout;
    _submitRow->setContentsMargins(0, 4, 0, 0);
    _submitRow->addStretch(1);
    column->addLayout(_submitRow);
    column->addStretch(1);
    // The form has no parent until here: the scroll area adopts it and becomes stack widget 0, the
    // index refresh() switches to.
    _stack->addWidget(FeedbackViews::scrollArea(_form, _stack));

    _signedOut = new SceneEmptyLoginPage(_stack);
    _stack->addWidget(_signedOut);

    // refresh() touches the sections, the signed-out page and _submitRow, so they must exist
    // before the callback is installed and first run.
    _util->setRebuild([this] { refresh(); });
    refresh();
}

BWButton *FeedbackSendPage::makeSubmit()
{
    BWButtonOptions submit;
    submit.color = BWPalette::color(BWPalette::primary);
    submit.textStyle = BWTextStyle{14, QFont::Normal, Qt::white};
    submit.radius = 4;
    submit.width = 250;
    submit.height = 40;
    submit.text = translate("generic_submit");
    submit.cursor = Qt::PointingHandCursor;
    submit.onPressed = [this] { _util->onSend(); };
    return new BWButton(submit, _form);
}

// Stack widget 0 is the scroll area around the form, not the form itself, so the test is against
// _signedOut and the inner form is returned.
QWidget *FeedbackSendPage::shownPage() const
{
    return _stack->currentWidget() == _signedOut ? _signedOut : _form;
}

void FeedbackSendPage::refresh()
{
    _stack->setCurrentWidget(UserUtil::isLogin() ? _stack->widget(0) : _signedOut);
    _type->refresh();
    _descriptionLabel->setText(FeedbackViews::labelText("mine_problem_desc"));
    _content->refresh();
    _images->refresh();
    _phone->refresh();
    // The button's text is part of its look: a new language gets a new button.
    if (!_submit || _submit->options().text != translate("generic_submit")) {
        if (_submit)
            retireWidget(_submit);
        _submit = makeSubmit();
        // Position 0 is ahead of the stretch, so a replacement button also stays at the left.
        _submitRow->insertWidget(0, _submit);
    }
}
