#pragma once
// A caption of two parts: a value text and, right after it, a smaller and paler hint.

#include <QColor>
#include <QLabel>

struct CustomTextHintOptions
{
    QString text;
    QColor textColor = QColor::fromRgba(0xFF333333);
    double textSize = 14;
    int textWeight = 400;
    // May be empty: then only the value part shows.
    QString hint;
    QColor hintColor = QColor::fromRgba(0xFFBBBBBB);
    double hintSize = 12;
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
};

// The caption's markup: both parts escaped, so that their text is never read as markup.
QString customTextHintMarkup(const CustomTextHintOptions &options);

class CustomTextHint : public QLabel
{
    Q_OBJECT

public:
    explicit CustomTextHint(const CustomTextHintOptions &options, QWidget *parent = nullptr);
};
