#pragma once
// The property panel of date and time elements: the date and time section over the text settings.

#include "EditBaseView.h"
#include "adapters/CvDateTimeAdapter.h"
#include "views/nodes/CvDateTimeNode.h"

class EditTimeSeting;

class DateTimeView : public EditBaseView<CvDateTimeAdapter, CvDateTimeNode>
{
public:
    // Between the section above and the text settings' title bar.
    static constexpr int textSettingsInset = 20;

    explicit DateTimeView(QWidget *parent = nullptr);

protected:
    // The element's name, else "Time".
    std::optional<QString> title() const override;
    // The sections keep their own insets, so the text settings' title bar spans the panel.
    QMargins padding() const override { return {0, 18, 0, 18}; }
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override {}
};
