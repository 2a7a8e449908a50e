#pragma once
// One common question of the help page: the question with an arrow, and its answer below while
// expanded (a thin line while collapsed). A tap on the question opens or closes it.

#include "SiteBeans.h"

#include <QWidget>

class BWSpacedText;
class QLabel;

class MineHelpSection : public QWidget
{
    Q_OBJECT

public:
    explicit MineHelpSection(const HelpBean &entry, QWidget *parent = nullptr);

    bool expanded() const { return _expanded; }
    void toggle();

    QWidget *header() const { return _header; }
    QLabel *question() const { return _question; }
    // The answer's box, shown only while expanded.
    QWidget *answerBox() const { return _answerBox; }
    BWSpacedText *answer() const { return _answer; }

private:
    void showState();

    bool _expanded = false;
    QWidget *_header;
    QLabel *_question;
    QLabel *_arrow;
    QWidget *_line;
    QWidget *_answerBox;
    BWSpacedText *_answer;
};
