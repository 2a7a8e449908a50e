#pragma once
// The open-template dialog: a side menu of the cloud list and the local list, and beside it the
// chosen list under its own search bar. Each page is made the first time it is chosen and kept
// while the other shows; every opening starts anew.

#include <QWidget>

#include <array>

class BWClick;
class QStackedWidget;

namespace TemplateOpenFrame {
inline constexpr int width = 900;
inline constexpr int height = 500;
inline constexpr int menuWidth = 180;
// The page area: the dialog less the side menu. The lists size their grid cells from it.
inline constexpr double rightWidth = width - menuWidth;
} // namespace TemplateOpenFrame

class TemplateOpenPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cloudIndex = 0;
    static constexpr int localIndex = 1;

    explicit TemplateOpenPage(QWidget *parent = nullptr);

    void changePage(int index);
    int currentIndex() const { return m_index; }
    // The page at `index`, or null while it was never chosen.
    QWidget *page(int index) const { return m_pages.at(index); }
    BWClick *menuEntry(int index) const { return m_entries.at(index); }

private:
    // The side menu again: the chosen entry highlighted, with its chosen icon.
    void showEntries();

    int m_index = cloudIndex;
    QWidget *m_menu = nullptr;
    std::array<BWClick *, 2> m_entries{};
    std::array<QWidget *, 2> m_pages{};
    QStackedWidget *m_area = nullptr;
};
