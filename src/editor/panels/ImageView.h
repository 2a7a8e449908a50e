#pragma once
// The panel of an image element: where the picture came from (its file path, right-aligned so the
// file name shows), replacing and cropping it through the host, and the switch between resizing
// with kept proportions and free resizing.

#include "EditBaseView.h"
#include "adapters/CvImageAdapter.h"
#include "views/nodes/CvImageNode.h"

class LabelButton;
class RightAlignedText;

class ImageView : public EditBaseView<CvImageAdapter, CvImageNode>
{
public:
    explicit ImageView(QWidget *parent = nullptr);

protected:
    std::optional<QString> title() const override;
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    void replace();
    void crop();
    void setRatioBox(bool ratioBox);
    LabelButton *zoomSegment(const QString &key, bool ratioBox);

    LabelButton *_replace = nullptr;
    RightAlignedText *_source = nullptr;
    LabelButton *_crop = nullptr;
    LabelButton *_scale = nullptr;
    LabelButton *_free = nullptr;
};

// One line of text drawn with its right end at the right edge of a 32-high box and cut off at the
// left edge: a long path shows its end. Repaints only when the text changes.
class RightAlignedText : public QWidget
{
    Q_OBJECT

public:
    static constexpr int boxHeight = 32;
    static constexpr int inset = 8;

    explicit RightAlignedText(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};
