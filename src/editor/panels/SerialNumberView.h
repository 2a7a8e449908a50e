#pragma once
// The property panel of serial-number elements: the serial settings section over the text settings.

#include "EditBaseView.h"
#include "adapters/CvSerialdapter.h"
#include "views/nodes/CvSerialNode.h"

class SerialNumberView : public EditBaseView<CvSerialdapter, CvSerialNode>
{
public:
    // Between the section above and the text settings' title bar.
    static constexpr int textSettingsInset = 20;

    explicit SerialNumberView(QWidget *parent = nullptr);

protected:
    // The element's name, else "Sequence".
    std::optional<QString> title() const override;
    // The sections keep their own insets, so the text settings' title bar spans the panel.
    QMargins padding() const override { return {0, 18, 0, 18}; }
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override {}
};
