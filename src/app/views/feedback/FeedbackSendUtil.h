#pragma once
// The feedback form's controller: the category, the description, up to three pictures and the
// contact, and the submission (the pictures uploaded first, then the form). It lives as long as the
// feedback page, which starts it and ends its subscriptions.

#include "EventBus.h"
#include "MenuBean.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>

#include <functional>

class BWTextEditingController;
class BWTextField;
class QWidget;

class FeedbackSendUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxImages = 3;
    static constexpr int contentLimit = 400;
    static constexpr int minContentLength = 10;

    explicit FeedbackSendUtil(QObject *parent = nullptr);

    const QList<MenuBean> &types() const { return _types; }
    int selectedIndex() const { return _selectedIndex; }
    const QString &selectedCode() const { return _selectedCode; }
    BWTextEditingController *content() const { return _content; }
    BWTextEditingController *contact() const { return _contact; }
    const QList<QByteArray> &images() const { return _images; }

    // The form's view installs this each time it builds; updateUI() calls it.
    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    void loadConfig();
    void loadData();
    void updateUI();
    void clearData();
    void close();

    void onType(int index);
    // The emoji pop-up on the description field, attached to the emoji button.
    void onEmoji(QWidget *button, BWTextField *field);
    void onAddImage();
    void onSeeImage(int index);
    void onDeleteImage(int index);
    void onSend();
    // Uploads the pictures, then submits the form; true when the service took it.
    QFuture<bool> sendData();

private:
    void fillContact();

    QList<MenuBean> _types;
    int _selectedIndex = 0;
    QString _selectedCode;
    BWTextEditingController *_content;
    BWTextEditingController *_contact;
    QList<QByteArray> _images;
    std::function<void()> _rebuild;
    QList<EventSubscription> _subscriptions;
};
