#pragma once
// The feedback form, the first tab of the feedback page; signed out, the sign-in page instead.

#include <QWidget>

class BWButton;
class FeedbackSendContentWidget;
class FeedbackSendImagesWidget;
class FeedbackSendPhoneWidget;
class FeedbackSendTypeWidget;
class FeedbackSendUtil;
class QHBoxLayout;
class QLabel;
class QStackedWidget;

class FeedbackSendPage : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackSendPage(FeedbackSendUtil *util, QWidget *parent = nullptr);

    FeedbackSendTypeWidget *typeWidget() const { return _type; }
    FeedbackSendContentWidget *contentWidget() const { return _content; }
    FeedbackSendImagesWidget *imagesWidget() const { return _images; }
    FeedbackSendPhoneWidget *phoneWidget() const { return _phone; }
    BWButton *submitButton() const { return _submit; }
    // The form while someone is signed in, else the sign-in page.
    QWidget *shownPage() const;
    QWidget *signedOutPage() const { return _signedOut; }

private:
    void refresh();
    BWButton *makeSubmit();

    FeedbackSendUtil *_util;
    QStackedWidget *_stack;
    QWidget *_form;
    QLabel *_descriptionLabel;
    QWidget *_signedOut;
    FeedbackSendTypeWidget *_type;
    FeedbackSendContentWidget *_content;
    FeedbackSendImagesWidget *_images;
    FeedbackSendPhoneWidget *_phone;
    BWButton *_submit = nullptr;
    QHBoxLayout *_submitRow;
};
