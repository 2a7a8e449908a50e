#pragma once
// The read-only view of a preview: the label fitted into the widget (aspect kept, centred), its
// background with rounded corners and its nodes, repainted on every change of the preview. It
// tells the preview its box, so that a capture renders what it shows.

#include <QPointer>
#include <QWidget>

class CorvanaPreviewController;

class CorvanaPreview : public QWidget
{
    Q_OBJECT

public:
    // The controller must outlive the view.
    explicit CorvanaPreview(CorvanaPreviewController &controller, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CorvanaPreviewController &_controller;
};
