#pragma once
// The source bar of the barcode panel: three equal segments, content, sequence and time, in a bar
// with round ends; the segment of the current page is filled with the accent colour. Pressing
// another segment hands its page to the owner; pressing the current one does nothing.

#include <QList>
#include <QWidget>

#include <functional>

class LabelButton;

class CodeType : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 32;

    CodeType(std::function<void(int page)> onPage, QWidget *parent);

    int page() const { return _page; }
    // The page after a build.
    void setPage(int page);
    LabelButton *segment(int page) const { return _segments.at(page); }

private:
    std::function<void(int)> _onPage;
    int _page = -1;
    QList<LabelButton *> _segments;
};
