#pragma once
// The home tab's pane: the "New" and "Open" buttons in its header (Ctrl+O opens too, while the
// open button holds the keyboard focus, which it takes whenever the home tab shows), then its
// entries: the pages of the centre and the actions that open no page.

#include "HomeNavPaneItem.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

struct HomeNavBarOptions
{
    std::function<void(int index, const QString &key)> onChanged;
    std::function<void(QWidget *context, const QString &key)> onAction;
    std::function<void()> onCreate;
    std::function<void()> onOpen;
};

class HomeNavBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int paneWidth = 240;
    static constexpr int headerHeight = 140;

    // The entries from top to bottom; separators and the heading are drawn between them.
    static const QList<HomeNavPaneEntry> &entries();

    explicit HomeNavBar(HomeNavBarOptions options, QWidget *parent = nullptr);

    // Draws the entries again: `selectedIndex` shown selected, titles in the current language.
    void rebuild(int selectedIndex);

    QWidget *createButton() const { return m_create; }
    QWidget *openButton() const { return m_open; }
    // The entry with that title key, or null.
    HomeNavPaneItem *item(const QString &titleKey) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();

    HomeNavBarOptions m_options;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_body;
    QWidget *m_create = nullptr;
    QWidget *m_open = nullptr;
};
