#pragma once
// The property panel of text elements: the element's text in a field of several lines, edited
// live on the canvas and committed as one undo entry when the field is left, over the text
// settings. Titled with the element's name.

#include "EditBaseView.h"
#include "EditTextFiled.h"
#include "EditTextSeting.h"
#include "views/nodes/CvTextNode.h"

#include <QPointer>

class CvTextAdapter;

class TextView : public EditBaseView<CvTextAdapter, CvTextNode>
{
    Q_OBJECT

public:
    static constexpr int fieldHeight = 102;
    static constexpr int settingsInset = 18;

    explicit TextView(QWidget *parent = nullptr);

    // Null before the first build.
    EditTextFiled *contentField() const { return _content; }
    EditTextSeting *settings() const { return _settings; }

    // What the field shows of `node`: empty while it holds the prompt a new element starts with.
    static QString shownText(const CvTextNode &node);

protected:
    std::optional<QString> title() const override;
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    QPointer<EditTextFiled> _content;
    QPointer<EditTextSeting> _settings;
};
