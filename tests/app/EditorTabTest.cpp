// The editor tab in the application window: the label editor on a template record, its document
// carried or fetched, the baseline that tells a changed label, the close question, and the hosts'
// answers the user reaches through the editor's bars and panels.

#include "AnotherProgram.h"
#include "AppEvents.h"
#include "BarcodeReadBack.h"
#include "CacheUtil.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "CacheKeys.h"
#include "AppTranslation.h"
#include "CapturedJobs.h"
#include "CupsPreferencesDialog.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "ImageEditMenuBar.h"
#include "ImageBound.h"
#include "ImageEditPage.h"
#include "JsonText.h"
#include "ListedPrinters.h"
#include "LocaleUtil.h"
#include "MainPage.h"
#include "MissingFontDialog.h"
#include "NewTemplatePage.h"
#include "PickUtil.h"
#include "PictureSamples.h"
#include "PixspoolCups.h"
#include "PopupOpenings.h"
#include "PreviewTemplatePage.h"
#include "PreviewNumCell.h"
#include "PreviewTemplateSerialContentPage.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "PrinterUtil.h"
#include "PrivateScheduler.h"
#include "ScriptedPlatform.h"
#include "SerialLabel.h"
#include "SessionToken.h"
#include "ShareUtil.h"
#include "ShellFixture.h"
#include "SignInEnd.h"
#include "TemplateCustomCells.h"
#include "TemplateCustomInput.h"
#include "TemplateCustomLeftBar.h"
#include "TemplateCustomPage.h"
#include "TemplateCustomUtil.h"
#include "TemplateFile.h"
#include "TemplateUtil.h"
#include "TestReachability.h"
#include "TitleBarButtons.h"
#include "TitleBarMoreDialog.h"
#include "TwoCodesDocument.h"
#include "WaitFor.h"
#include "bars/NewNodeBar.h"
#include "PreviewPrinterCell.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplateRightBar.h"
#include "PreviewTemplateTitleBar.h"
#include "PreviewTemplateUtil.h"
#include "components/LabelButton.h"
#include "custom/CustomTabView.h"
#include "design/BWButton.h"
#include "fluent/FluentOneLineText.h"
#include "design/BWClick.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentRadioButton.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/TabCell.h"
#include "fluent/TabStripButton.h"
#include "font/FontRegistry.h"
#include "image/LvImage.h"
#include "label/LabelDropdownButton.h"
#include "label/LabelDropdownNumberBox.h"
#include "label/LabelNumberBox.h"
#include "panels/EditTextFiled.h"
#include "panels/TextView.h"
#include "pickers/LabelColorPicker.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "utils/CvUtils.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvTextNode.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString demoLabelsFolder()
{
    // The folder comes from a macro of the build joined to a literal, so the tests find the demo
    // labels whatever directory they are started from.
    return QStringLiteral(VELLORA_SOURCE_DIR "/tests/support/demo/labels");
}

// One of the demo service's public labels, "frames" unless named.
QString demoDocument(const QString &name = QStringLiteral("frames"))
{
    // A file that cannot be opened gives a null string and no failure of its own. The first test
    // below asserts that the text is not empty before it relies on it; a wrong name elsewhere
    // shows up as a label without its elements.
    QFile file(demoLabelsFolder() + u'/' + name + QStringLiteral(".json"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The number of undo steps, the history left as it was.
// Undo and redo put equal nodes in place of the ones shown and drop the selection: the
// selection is restored, and a test reads its nodes again by key afterwards.
int undoDepth(CorvanaController &controller)
{
    // Undoing drops the selection, so it is copied first and put back once the history stands
    // where it was.
    const KeySet selected = controller.selected();
    int steps = 0;
    // Counts by undoing down to the oldest state and then redoing the same number: three
    // successful undos are followed by three redos. The document ends equal to what it was, but a
    // node pointer taken before the call may point to a node the controller no longer shows, which
    // is why the tests look nodes up by key after it.
    while (controller.undo())
        ++steps;
    for (int step = 0; step < steps; ++step)
        controller.redo();
    controller.setSelection(selected);
    QCoreApplication::processEvents();
    return steps;
}

// A shown widget of the kind anywhere in the application (a pop-up menu), or null.
template<class View>
View *visibleWidget()
{
    // The search covers each widget of the application and not just the main window's children,
    // because a pop-up may be a window of its own. Where several widgets of the kind are visible
    // the first one found is returned, so a test should have one open at a time.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = qobject_cast<View *>(widget); view && view->isVisible())
            return view;
    return nullptr;
}

// Looks the node up anew at each call, which is what makes it fit for use after an undo or redo.
// The result is null both when no node has the key and when the node is of another kind.
std::shared_ptr<CvImageNode> imageOf(const CorvanaController &controller, const QString &key)
{
    return std::dynamic_pointer_cast<CvImageNode>(controller.getNode(key));
}

// Answers every request with the start of a long file, then hangs up: a download cut off midway.
class CutOffServer : public QTcpServer
{
public:
    CutOffServer()
    {
        // No port is given, so the system picks a free one and `address` reads it back. Listening
        // can fail, which the constructor cannot report; the test checks `isListening` before it
        // uses the server.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    // The header promises 100000 bytes and 1000 follow, so the connection ends
                    // 99000 bytes short. The status is still 200: a client that looks at the
                    // status alone would take the piece for the whole file.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: font/ttf\r\nContent-Length: 100000\r\n\r\n");
                    socket->write(QByteArray(1000, 'f'));
                    socket->flush();
                    // Disconnecting lets what was written go out before the connection closes.
                    // Aborting instead could lose the header, and the client would then see a
                    // failed request and not a body cut short.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString address(const QString &file) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(file);
    }
};

} // namespace

// Runs each test in a real application window with a fake service, a scripted file picker and a
// recorder of toasts in place of the outside world. The helpers below act through the mouse and
// keyboard where a user would and report a step that did not happen by null or false, so that the
// calling test can stop with its own assertion. Tab 0 is the home page, which makes 1 the index of
// the first label opened.
class EditorTabTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // Starts from the data fixture's set-up and makes the window here, with the plain home
        // page. The service has to listen before its base address is handed on, and the service
        // address is changed before the window exists, so that nothing the window loads goes
        // elsewhere.
        AppDataTest::SetUp();
        ASSERT_TRUE(service.listen());
        changeServiceHost(service.baseUrl());
        PickUtil::setPicker(&picker);
        window = std::make_unique<WindowApp>(MainLogic::TabFactory{}, plainHomePage);
        window->resize(1280, 800);
        window->show();
        // A filter on the application object sees the events of each widget, so toasts are
        // recorded whichever tab or dialog raises them.
        qApp->installEventFilter(&toasts);
    }
    void TearDown() override
    {
        // The filter and the picker are members of this fixture while the application object and
        // the picker's registration outlive it, so both are taken out before the base class tears
        // the window down.
        qApp->removeEventFilter(&toasts);
        PickUtil::setPicker(nullptr);
        ShellTest::TearDown();
    }

    NewTemplatePage *page(int index = 1) const
    {
        // An index past the last tab gives an empty entry and so null, as does a tab that is no
        // label editor, such as the home page at index 0.
        return qobject_cast<NewTemplatePage *>(logic().state().pages.value(index).data());
    }
    // Opens the record in a tab and waits until its document loaded and its baseline was taken.
    NewTemplatePage *open(const TemplateBean &record)
    {
        MainLogic::openTemplate(record);
        // The new tab is taken to be the last one. That holds for a record that no tab shows yet;
        // a record already open is selected in its own tab, and the last tab may then be another.
        NewTemplatePage *opened = page(int(logic().state().pages.size()) - 1);
        // Loaded, and shown as the user sees it: the panels are on screen.
        if (!opened || !waitFor([&] {
                // Three things must hold: the document was read, the baseline that later edits are
                // compared with was taken, and the editor is visible. A test that edited before
                // the baseline existed could not tell whether its edit was counted, so a timeout
                // on any of them gives null.
                return opened->logic().isLoaded() && !opened->state().baselineJson.isEmpty()
                       && opened->editorView()->isVisible();
            }))
            return nullptr;
        return opened;
    }
    static TemplateBean label(double width, double height)
    {
        // A record with a title and a size in millimetres and no document. Opened as it is it
        // gives an empty label of that size; tests add `editJsonString` or `link` for one with
        // content.
        TemplateBean record = templateRecord(QStringLiteral("Shelf"));
        record.width = width;
        record.height = height;
        return record;
    }
    // Select all and delete on the label's canvas.
    static void clearLabel(NewTemplatePage &tab)
    {
        // The keys go straight to the canvas widget, so the helper works whatever has the focus.
        // It fails without a word if the canvas ignores them, which is why callers check that no
        // nodes are left.
        QWidget *canvas = tab.editorView()->labelCanvas()->canvas();
        QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCoreApplication::processEvents();
    }
    QString writePicture(const QString &name, QSize size, QColor colour)
    {
        // A picture of one plain colour, so a test can recognise it by a single pixel. It is
        // written as PNG whatever the name's ending, and a second call with the same name replaces
        // the earlier file.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    static void press(QWidget *root, const QString &name)
    {
        // The buttons are found by object name and clicked on their inner surface. A missing
        // button ends this helper with a recorded failure, but the calling test runs on, since a
        // fatal assertion returns from its own function alone.
        auto *button = root->findChild<LabelButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Inserts a picture of `pixels` at the label's centre and selects it.
    std::shared_ptr<CvImageNode> insertPicture(NewTemplatePage &tab, QSize pixels)
    {
        // Goes the user's whole way: the picker's answer is queued, the insert button reads it,
        // the controller then holds a node waiting for its place, and a click on the canvas puts
        // it there. Clicking before `willNewNodeInfo` is set would be an ordinary click on the
        // label.
        CorvanaController &controller = tab.logic().controller();
        picker.answers = {writePicture(QStringLiteral("inserted.png"), pixels, Qt::red)};
        press(tab.editorView(), QStringLiteral("ic_edit_tab_img"));
        if (!waitFor([&] { return controller.willNewNodeInfo().has_value(); }))
            return nullptr;
        const int before = int(controller.nodes().size());
        // The centre is worked out in label units and mapped to canvas pixels by the controller's
        // transform, which carries the zoom and the scroll position, so the click lands right
        // whatever the view shows.
        InfiniteCanvas *canvas = tab.editorView()->labelCanvas()->canvas();
        const QPointF centre = controller.transform().map(
            QPointF(controller.labelSize().width() / 2, controller.labelSize().height() / 2));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, centre.toPoint());
        if (!waitFor([&] { return controller.nodes().size() == before + 1; }))
            return nullptr;
        // A new node goes to the end of the list. The cast gives null if what was placed is no
        // picture, and the selection is then left alone.
        auto image = std::dynamic_pointer_cast<CvImageNode>(controller.nodes().last());
        if (image) {
            controller.setSelection({image->key()});
            QCoreApplication::processEvents();
        }
        return image;
    }
    // Types into a box of the label settings panel ("columnsBox", "widthBox") and leaves it; false
    // when the box is not on screen.
    static bool typeLabelSetting(NewTemplatePage &tab, const char *box, const QString &text)
    {
        // The box is looked up inside its panel. The panel is on screen while nothing is selected,
        // so with an element selected the wait for the line runs out and the answer is false.
        auto *panel = tab.editorView()->findChild<QWidget *>(QStringLiteral("LabelSettingsView"));
        auto *number = panel ? panel->findChild<LabelNumberBox *>(QString::fromLatin1(box)) : nullptr;
        QLineEdit *line = number ? number->numberBox()->lineEdit() : nullptr;
        if (!line || !waitFor([&] { return line->isVisible(); }))
            return false;
        QTest::mouseClick(line, Qt::LeftButton);
        line->setFocus(Qt::MouseFocusReason);
        // Selecting the old number first makes the typed text replace it: "80" typed over "100"
        // leaves 80, not 10080.
        line->selectAll();
        QTest::keyClicks(line, text);
        // The number is applied when its box loses the focus; no Return is sent. Without this step
        // the text would stay in the box and the label as it was.
        tab.editorView()->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        return true;
    }
    static bool typeColumnCount(NewTemplatePage &tab, const QString &count)
    {
        return typeLabelSetting(tab, "columnsBox", count);
    }
    // Adds a text element with the insert bar, as the user does; false when none was added.
    static bool addText(NewTemplatePage &tab)
    {
        // The insert button arms the controller and the click at (20, 20) in label units places
        // the element, about 7 mm from the label's corner at three units a millimetre. The count
        // before the press tells whether one was added; callers then find it as the last node.
        CorvanaController &controller = tab.logic().controller();
        const qsizetype before = controller.nodes().size();
        press(tab.editorView(), QStringLiteral("ic_edit_tab_text"));
        QTest::mouseClick(tab.editorView()->labelCanvas()->canvas(), Qt::LeftButton, {},
                          controller.transform().map(QPointF(20, 20)).toPoint());
        return waitFor([&] { return controller.nodes().size() == before + 1; });
    }
    // The close button on the tab at `index` of the strip.
    void clickTabClose(int index = 1) const
    {
        TabCell *cell = window->mainPage()->tabView()->cell(index);
        ASSERT_TRUE(cell && cell->closeButton());
        QTest::mouseClick(cell->closeButton(), Qt::LeftButton);
    }
    // Asked whether to save and closed with the question's X: the tab stays.
    void expectQuestionAndKeepTheTab()
    {
        // Expects exactly one label open besides the home page, because the final count is 1
        // whichever tab was asked about. The question is answered here, so the caller finds no
        // dialog on screen.
        EXPECT_TRUE(alertMessage().contains(QStringLiteral("Do you want to save the current template?")))
            << alertMessage().toStdString();
        clickAlertClose();
        ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->topView() == nullptr; }));
        EXPECT_EQ(MainLogic::getAllTemplates().size(), 1) << "the X keeps the tab";
    }
    // Presses the editor's New command: the new-template dialog it opens.
    static TemplateCustomPage *newLabelDialog(NewTemplatePage &tab)
    {
        press(tab.editorView(), QStringLiteral("tbar_new"));
        if (!waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }))
            return nullptr;
        return topPage<TemplateCustomPage>();
    }
    // Confirms the dialog: the tab the new label opens in.
    NewTemplatePage *create(TemplateCustomPage &dialog) const
    {
        // Tab indexes start at 0, so the number of tabs before the click is the index of the one
        // it adds: with two open, the new one is tab 2. The tab is returned as soon as it exists;
        // its document may still be loading.
        const int before = int(logic().state().pages.size());
        QTest::mouseClick(dialog.leftBar()->sendButton(), Qt::LeftButton);
        if (!waitFor([&] { return int(logic().state().pages.size()) == before + 1; }))
            return nullptr;
        return page(before);
    }
    // Opened as the user opens a template file: read from the file, then shown in a tab.
    NewTemplatePage *openFile(const QString &name, const Json &document)
    {
        // The row is written with a fixed size of 50 by 30 mm and the given document, then read
        // back by the same reader the application uses for a file the user opens. Null stands for
        // a failed write, a file the reader refuses, or a tab that did not finish loading, so a
        // test expecting a refusal checks the tab list too.
        TemplateBean written = label(50, 30);
        written.editJsonString = jsontext::encodeToString(document);
        const QString path = files.filePath(name + QStringLiteral(".vqz"));
        if (!TemplateFile::write(path, written))
            return nullptr;
        const std::optional<TemplateBean> read = ShareUtil::readTemplateFile(path);
        return read ? open(*read) : nullptr;
    }
    // Closes the one tab open; true when it closed without a question (its label is as opened).
    bool closeTab()
    {
        // False means the tab was still there when the wait ran out, as when the close question
        // came up. That question is not answered here and stays on screen.
        logic().onTabClosed(1);
        return waitFor([] { return MainLogic::getAllTemplates().isEmpty(); });
    }
    // Edits the text in place, as a double click does; false when the editor did not open with the
    // focus.
    static bool editInPlace(NewTemplatePage &tab, const CanvasNodePtr &text)
    {
        // The box's centre is mapped from label units to canvas pixels once, and each event goes
        // to that same point, since a double click whose events lie apart would not be one.
        CorvanaController &controller = tab.logic().controller();
        InfiniteCanvas *canvas = tab.editorView()->labelCanvas()->canvas();
        const QPoint at = controller.transform().map(text->box().center()).toPoint();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        // A whole click comes first, then the second press, the double-click event built by hand
        // and the release. The event carries both the local and the global position, as one from
        // the window system does.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &doubleClick);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
        // The editor being there is not enough: keys sent before it has the focus would go to the
        // canvas and act on the document.
        return waitFor([&] { return canvas->inPlaceEditor() && canvas->inPlaceEditor()->hasFocus(); });
    }
    // Edits the text in place and ends it with a press elsewhere, changing nothing; false when the
    // editor did not open or close.
    static bool editInPlaceWithoutChange(NewTemplatePage &tab, const CanvasNodePtr &text)
    {
        CorvanaController &controller = tab.logic().controller();
        InfiniteCanvas *canvas = tab.editorView()->labelCanvas()->canvas();
        if (!editInPlace(tab, text))
            return false;
        // The point (-20, 45) lies left of the label, whose units start at 0, so the press ends
        // the editing without touching another element.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, controller.transform().map(QPointF(-20, 45)).toPoint());
        if (!waitFor([&] { return canvas->inPlaceEditor() == nullptr; }))
            return false;
        QCoreApplication::processEvents(); // an unforced step is recorded once the event was handled
        return true;
    }
    // A number box's text field: the label settings panel's (`panel` "LabelSettingsView") or the
    // main tool bar's ("TopTabsView"); null when it is not there.
    static QLineEdit *boxLine(NewTemplatePage &tab, const char *panel, const char *box)
    {
        // The panel is named as well as the box, so that a box of the same name in another panel
        // is not taken by mistake. Null covers a missing panel and a missing box; a box that is
        // there may still be hidden or disabled, which callers wait for.
        auto *root = tab.editorView()->findChild<QWidget *>(QString::fromLatin1(panel));
        auto *number = root ? root->findChild<LabelNumberBox *>(QString::fromLatin1(box)) : nullptr;
        return number ? number->numberBox()->lineEdit() : nullptr;
    }
    // The key sent as the keyboard sends it: to the widget that has the focus.
    static void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Asks the application which widget has the focus instead of naming one, so a test notices
        // when a command took the keyboard somewhere else. With no focused widget the helper
        // stops, for a key sent to null would crash the run.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "the keyboard is nowhere";
        QTest::keyClick(focused, key, modifiers);
        QCoreApplication::processEvents();
    }
    // The capture queue of a private scheduler as the current printer; false when it did not start.
    static bool printTo(const PrivateScheduler &scheduler)
    {
        // The printer state is process-wide, so a test that calls this clears it again with a
        // scope guard. The package is set before the current printer, as the printer's name
        // belongs to that package's server.
        if (!scheduler.running())
            return false;
        PrinterUtil::init();
        PrinterUtil::setPackage(std::make_shared<pixspool::PixspoolCups>(scheduler.server().toStdString()));
        PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
        return true;
    }
    // A tab whose row says `row` mm and whose document is a two-code label of `document` mm at
    // `scale`, printing to the scheduler's capture queue, in millimetres; null when any step failed.
    NewTemplatePage *openToPrint(const PrivateScheduler &scheduler, QSizeF row, QSizeF document, double scale)
    {
        // The unit is set to millimetres as the boxes and the print texts follow it. The row and
        // the document get their sizes apart, which lets a test make the two disagree.
        if (!printTo(scheduler) || !CacheUtil::setUnit(UnitType::mm))
            return nullptr;
        TemplateBean record = label(row.width(), row.height());
        record.editJsonString = twoCodesDocument(document, scale);
        return open(record);
    }
    // Prints with the Print button of the preview that opened: the job the capture queue kept, once
    // the preview has closed again.
    static std::optional<CapturedJob> printFromPreview(const PrivateScheduler &scheduler)
    {
        // Waits for the plain preview; the one for serial numbers is another page and would let
        // this run out.
        if (!waitFor([] { return topPage<PreviewTemplatePage>() != nullptr; }))
            return std::nullopt;
        // The jobs already captured are listed before the click. Taken afterwards the list could
        // hold the new job already, and the wait for a job not in it would never end well.
        const QStringList before = scheduler.captured(QStringLiteral("capture"));
        topPage<PreviewTemplatePage>()->leftBar()->printButton()->click();
        // The job is awaited first and the preview's closing second, so the next step of a test
        // starts with the editor on top again. An empty result means either of the two did not
        // happen in time.
        std::optional<CapturedJob> job = waitForCapturedJobIn(scheduler.capturedFolder(QStringLiteral("capture")), before);
        if (!waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }))
            return std::nullopt;
        return job;
    }
    // The label as its cover image shows it.
    static QImage coverOf(NewTemplatePage &tab)
    {
        // Renders the label through the controller's cover image and decodes it, so two labels can
        // be compared by what they show and not by how their documents are written.
        return QImage::fromData(tab.logic()
                                    .controller()
                                    .screenshotToImage(InfiniteCanvasController::LabelImage::Cover)
                                    .value(QStringLiteral("bg_image")));
    }
    // The template rows: "title|fileName".
    static QStringList rows()
    {
        // The command answers one line a row with columns joined by a bar. The empty answer is
        // treated apart because splitting an empty text gives a list with one empty entry, which
        // would look like a row.
        const QString text = sqliteCommand(QStringLiteral("SELECT title, fileName FROM template ORDER BY id")).trimmed();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    FakeService service;
    // A test puts the paths to be picked in `answers` before it presses a button; an empty
    // optional there stands for a dialog the user cancelled. `requests` tells whether a file
    // dialog was asked for at all.
    ScriptedPicker picker;
    // Holds what a test writes and is removed with the fixture, so nothing of one test is seen by
    // the next.
    QTemporaryDir files;
    // Keeps the texts in the order shown. A test that expects a toast after another step clears
    // the list first, so that an earlier one cannot satisfy it.
    ToastRecorder toasts;
};

TEST_F(EditorTabTest, OpeningATemplateShowsTheEditorWithItsDocument)
{
    const QString document = demoDocument();
    ASSERT_FALSE(document.isEmpty());
    // One address is served and the other is not, so the third case fails by the service's answer
    // and not by a dead connection.
    service.serveFile(QStringLiteral("/files/frames.json"), document.toUtf8(), "application/json");

    struct Case
    {
        const char *name;
        bool carried;
        QString link;
        bool loads;
    };
    const QList<Case> cases = {
        {"carried as text", true, {}, true},
        {"fetched from its address", false, service.baseUrl() + QStringLiteral("/files/frames.json"), true},
        {"address that fails", false, service.baseUrl() + QStringLiteral("/files/missing.json"), false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TemplateBean record = label(150, 90);
        // Each case has its own title, and its tab stays open while the next is opened; the helper
        // picks the last tab each time.
        record.title = QString::fromLatin1(test.name);
        if (test.carried)
            record.editJsonString = document;
        record.link = test.link;
        NewTemplatePage *tab = open(record);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(logic().state().pages.at(logic().state().selectedIndex), tab) << "the new tab is selected";
        ASSERT_NE(tab->editorView(), nullptr);
        EXPECT_TRUE(tab->editorView()->isVisible());
        CorvanaController &controller = tab->logic().controller();
        // The demo label "frames" has two elements. A failed fetch leaves the tab open with none,
        // and `loadFailed` is what tells it from a label that is really empty.
        EXPECT_EQ(controller.nodes().size(), test.loads ? 2 : 0);
        EXPECT_EQ(tab->logic().loadFailed(), !test.loads);
        if (!test.loads) {
            // Three label units make a millimetre here: 150 x 3 = 450 and 90 x 3 = 270.
            EXPECT_EQ(controller.labelSize(), QSizeF(450, 270)) << "an empty label of the record's 150 by 90 mm";
        }
        // `isOld` is true while the label equals its baseline, so true means there is nothing to
        // save. The failed case must hold to that as well: its empty label is no edit of the
        // user's.
        EXPECT_TRUE(tab->logic().isOld()) << "unchanged right after loading";
    }
}

TEST_F(EditorTabTest, AnEditMakesTheTabChanged)
{
    TemplateBean record = label(150, 90);
    record.editJsonString = demoDocument();
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    // Checked before the edit too; otherwise a tab that counted as changed from the start would
    // pass the last check.
    ASSERT_TRUE(tab->logic().isOld());
    clearLabel(*tab);
    ASSERT_TRUE(tab->logic().controller().nodes().isEmpty()) << "the keys reached the editor";
    EXPECT_FALSE(tab->logic().isOld());
}

TEST_F(EditorTabTest, AnEditMadeBeforeAnyOtherEventAfterOpeningMakesTheTabChanged)
{
    TemplateBean record = label(150, 90);
    record.editJsonString = demoDocument();
    // Opened without the fixture's `open`, which would run the event loop until the baseline is
    // taken. The point of this test is the moment before that.
    MainLogic::openTemplate(record);
    NewTemplatePage *tab = page(int(logic().state().pages.size()) - 1);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->logic().isLoaded()) << "a carried document is read while the tab opens";
    // On a busy machine the user's keys may be the next events handled.
    clearLabel(*tab);
    ASSERT_TRUE(tab->logic().controller().nodes().isEmpty()) << "the keys reached the editor";
    // The baseline arrives after the edit. It has to describe the label as it was read, with its
    // elements: one taken from the label as it now stands would make the cleared label count as
    // unchanged, and its closing would lose the edit without a question.
    ASSERT_TRUE(waitFor([&] { return !tab->state().baselineJson.isEmpty(); }));
    EXPECT_FALSE(tab->logic().isOld()) << "the edit is no part of the label as opened";
    logic().onTabClosed(1);
    EXPECT_TRUE(alertMessage().contains(QStringLiteral("Do you want to save the current template?")));
    clickNegative();
    EXPECT_TRUE(waitFor([] { return MainLogic::getAllTemplates().isEmpty(); }));
}

TEST_F(EditorTabTest, EveryUntouchedDemoLabelStaysUnchangedOnceDrawnAndClosesWithoutAQuestion)
{
    const QStringList names = QDir(demoLabelsFolder()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    // The number is pinned, so a label added to the folder or taken from it needs this line
    // changed too. It also stops the loop below from passing on an empty list.
    ASSERT_EQ(names.size(), 8);
    for (const QString &file : names) {
        const QString name = QFileInfo(file).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        TemplateBean record = label(150, 90);
        record.title = name;
        record.editJsonString = demoDocument(name);
        NewTemplatePage *tab = open(record);
        ASSERT_NE(tab, nullptr);
        // The first drawing lays the nodes out (texts take their height): it must change nothing.
        InfiniteCanvas *canvas = tab->editorView()->labelCanvas()->canvas();
        // Grabbing the canvas forces a full paint at once, where waiting for the window to repaint
        // could leave the layout undone when the checks run.
        ASSERT_FALSE(canvas->grab().isNull());
        EXPECT_TRUE(tab->logic().isOld());
        // The layout may set a text's height, but it must not leave a step: an undo button enabled
        // on a label nobody touched would take back something the user never did.
        EXPECT_FALSE(tab->logic().controller().canUndo());

        // Each label is closed before the next is opened, so the tab at index 1 is the one under
        // test in every round.
        logic().onTabClosed(1);
        ASSERT_TRUE(waitFor([&] { return MainLogic::getAllTemplates().isEmpty(); })) << "closed without a question";
        EXPECT_EQ(BWOverlayService::instance()->topView(), nullptr);
    }
}

TEST_F(EditorTabTest, ACommitThatChangesNothingRightAfterOpeningLeavesUndoDisabled)
{
    TemplateBean record = label(50, 30);
    record.editJsonString = demoDocument(QStringLiteral("price-apple"));
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    // The element is named by its fixed key in the demo document, so a change of that file's keys
    // breaks the test here and not further down.
    auto text = std::dynamic_pointer_cast<CvTextNode>(controller.getNode(QStringLiteral("1700000000000102")));
    ASSERT_NE(text, nullptr);
    auto *undo = tab->editorView()->findChild<LabelButton *>(QStringLiteral("tbar_undo"));
    ASSERT_NE(undo, nullptr);

    // Opening and leaving the in-place editor commits the text although it is the same. The commit
    // has to be compared with the last state and dropped; the button is checked as well as the
    // controller, since the bar keeps a state of its own.
    ASSERT_TRUE(editInPlaceWithoutChange(*tab, text));
    EXPECT_FALSE(controller.canUndo());
    EXPECT_TRUE(undo->options().disabled);
    EXPECT_TRUE(tab->logic().isOld());
}

TEST_F(EditorTabTest, AnElementOfAnUnknownKindLeavesTheLabelUnchangedAfterUndoAndRedo)
{
    Json document = *jsontext::decode(demoDocument());
    // "triangle" is a kind the program does not know. The element must survive as a placeholder,
    // or a save would drop what another program wrote.
    document["templates"].push_back(Json{{"code", "triangle"},
                                         {"id", "triangle-1"},
                                         {"size", {{"width", 30.0}, {"height", 30.0}}},
                                         {"offset", {{"x", 0.0}, {"y", 0.0}}}});
    TemplateBean record = label(50, 30);
    record.editJsonString = jsontext::encodeToString(document);
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    // Two elements of the demo label and the placeholder.
    ASSERT_EQ(controller.nodes().size(), 3);
    ASSERT_TRUE(tab->logic().isOld());

    // The frame, pressed where no other element lies, moved one step right with the keys.
    InfiniteCanvas *canvas = tab->editorView()->labelCanvas()->canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, controller.transform().map(QPointF(100, 20)).toPoint());
    ASSERT_EQ(controller.selected().keys(), QStringList{QStringLiteral("1700000000000001")});
    canvas->setFocus(Qt::MouseFocusReason);
    // Moves the frame, not the placeholder, so that the undo below has a real step to take back
    // while the placeholder is just carried along.
    QTest::keyClick(canvas, Qt::Key_Right);
    ASSERT_FALSE(tab->logic().isOld());

    // Undo, redo and undo again, each with whether the label equals its baseline afterwards: yes,
    // no, yes. Each step puts new nodes in place, so the placeholder has to be written out the
    // same after being made anew, key included; a difference there would leave the label changed
    // after the undo.
    const QList<std::pair<Qt::Key, bool>> steps = {{Qt::Key_Z, true}, {Qt::Key_Y, false}, {Qt::Key_Z, true}};
    for (const auto &[key, unchanged] : steps) {
        QTest::keyClick(canvas, key, Qt::ControlModifier);
        EXPECT_EQ(tab->logic().isOld(), unchanged) << (key == Qt::Key_Z ? "undo" : "redo");
        EXPECT_NE(controller.getNode(QStringLiteral("triangle-1")), nullptr) << "the placeholder keeps its key";
    }
}

TEST_F(EditorTabTest, AnElementWhoseStoredSideIsZeroOrBelowFailsItsFileWhichStaysAsItWas)
{
    // The text a repair of such sizes would show. The test asserts that it is absent, in the sound
    // file and in the broken ones alike.
    const QString repaired = QStringLiteral("Some elements had a size that cannot be used and are shown at their "
                                            "smallest size");
    const QString shape = QStringLiteral("1700000000000101");
    const QString barcode = QStringLiteral("1700000000000104");

    const Json intact = *jsontext::decode(demoDocument(QStringLiteral("price-apple")));
    // The unchanged document goes the same way first. Without it a reader that refused every file
    // would satisfy the cases below.
    NewTemplatePage *sound = openFile(QStringLiteral("sound"), intact);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(toasts.shown.contains(repaired)) << "a sound label is opened without a word";
    ASSERT_TRUE(closeTab());

    // A file can hold no infinite number and no NaN (JSON has no spelling for them), and this
    // program writes no side of zero or below: such a side is out of range like any other number.
    struct Case
    {
        const char *what;
        QString element;
        const char *key;
        double width;
        double height;
    };
    // Two keys are covered, the element's own size and the cap on it, with zero and with a
    // negative number. Each row spoils one side or both and leaves the rest of the document as it
    // is.
    const Case cases[] = {
        {"a shape of zero width", shape, "size", 0.0, 84.0},
        {"a barcode of negative height", barcode, "size", 126.0, -30.0},
        {"a shape capped at nothing", shape, "max_size", 0.0, 0.0},
        {"a shape capped at a negative width", shape, "max_size", -150.0, 90.0},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        Json document = intact;
        // The document is copied anew for each row and the one element with the row's id is
        // changed, so the refusal can come from nothing else.
        for (Json &record : document["templates"]) {
            if (record["id"] == row.element.toStdString())
                record[row.key] = {{"width", row.width}, {"height", row.height}};
        }
        // Cleared for each row, so a toast of an earlier one is not held against this one.
        toasts.shown.clear();
        EXPECT_EQ(openFile(QString::fromLatin1(row.what), document), nullptr) << "no tab";
        EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty());
        EXPECT_FALSE(toasts.shown.contains(repaired));
        const std::optional<TemplateBean> kept = TemplateFile::read(files.filePath(QString::fromLatin1(row.what) + QStringLiteral(".vqz")));
        ASSERT_TRUE(kept);
        // The stored text is decoded before it is compared, as the order of its members or its
        // spacing is not what matters. The file has to keep the bad value too: a refused file must
        // not be rewritten.
        EXPECT_EQ(jsontext::decode(kept->editJsonString.value_or(QString())), std::optional<Json>(document)) << "the file as it was";
    }
}

TEST_F(EditorTabTest, AFileWhoseElementsShareAnIdOpensUnchangedAndShowsBoth)
{
    const std::string heading = "1700000000000102";
    const Json sound = *jsontext::decode(demoDocument(QStringLiteral("price-apple")));
    // The price written under the id of the heading above it.
    Json shared = sound;
    // Element 1 is the heading and element 2 the price. After this line both have the heading's id
    // while all else stays, so a lookup by key would find one of them and hide the other.
    shared["templates"][2]["id"] = heading;
    ASSERT_EQ(shared["templates"][1]["id"], heading);

    NewTemplatePage *reference = openFile(QStringLiteral("sound"), sound);
    ASSERT_NE(reference, nullptr);
    // Taken from the intact file before its tab closes; the file with the shared id has to give
    // the same picture later.
    const QImage soundCover = coverOf(*reference);
    Json soundRecords = jsontext::decode(reference->logic().controller().exportJson())->at("templates");
    ASSERT_TRUE(closeTab());

    NewTemplatePage *tab = openFile(QStringLiteral("shared"), shared);
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->logic().loadFailed());
    CorvanaController &controller = tab->logic().controller();
    ASSERT_EQ(controller.nodes().size(), 4);
    // The price is reached by its place in the list, as its key is given while the file is read
    // and is not known here.
    const CanvasNodePtr price = controller.nodes().at(2);
    EXPECT_EQ(controller.nodes().at(1)->key(), QString::fromStdString(heading)) << "the first holder keeps the id";
    EXPECT_NE(price->key(), QString::fromStdString(heading)) << "the second has one of its own";
    // Both shown, in their order, each as the file has it but for the price's id.
    EXPECT_EQ(coverOf(*tab), soundCover);
    Json records = jsontext::decode(controller.exportJson())->at("templates");
    // The ids are taken out of both lists, since the price's new one is meant to differ. What
    // remains must be equal record by record and in the same order.
    for (Json *list : {&records, &soundRecords}) {
        for (Json &record : *list)
            record.erase("id");
    }
    EXPECT_EQ(records, soundRecords);

    // Opened untouched, it is not changed.
    ASSERT_FALSE(tab->editorView()->labelCanvas()->canvas()->grab().isNull());
    EXPECT_TRUE(tab->logic().isOld());
    EXPECT_FALSE(controller.canUndo());
    // A commit that changes nothing records no step.
    ASSERT_TRUE(editInPlaceWithoutChange(*tab, price));
    EXPECT_FALSE(controller.canUndo());
    EXPECT_TRUE(tab->logic().isOld());
    EXPECT_TRUE(closeTab()) << "closed without a question";
}

TEST_F(EditorTabTest, APictureFromTheWebThatArrivesAfterOpeningIsPartOfTheLabelAsOpened)
{
    service.serveFile(QStringLiteral("/files/shelf.png"), encodedPicture(cornersPicture(), "PNG"), "image/png");
    // A controller without a window writes the document, which keeps the test from depending on
    // the exact text of a stored file.
    CorvanaController author(CorvanaSettings{.size = QSizeF(150, 90)});
    ImageNode::Options options;
    options.node.canvas = {.key = QStringLiteral("picture"), .size = QSizeF(60, 60), .offset = QPointF(10, 10)};
    options.type = NodeImageType::Network;
    options.content = service.baseUrl() + QStringLiteral("/files/shelf.png");
    author.addAll({std::make_shared<CvImageNode>(options)}, false);
    TemplateBean record = label(150, 90);
    record.editJsonString = author.exportJson();

    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    const auto picture = std::dynamic_pointer_cast<CvImageNode>(controller.getNode(QStringLiteral("picture")));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(waitFor([&] { return picture->loaded(); }));
    EXPECT_TRUE(picture->networkContent().has_value()) << "the picture travels in the document from now on";
    // The element was 60 by 60 and the picture is four to three, so at a width of 60 its height
    // becomes 60 x 3 / 4 = 45.
    EXPECT_EQ(*picture->size(), QSizeF(60, 45)) << "sized to the picture's proportions";
    // The arrival changes both the size and the stored content, so the label no longer equals the
    // document it was opened from. The baseline has to move along with it, which happens a little
    // later and is therefore waited for.
    EXPECT_TRUE(waitFor([&] { return tab->logic().isOld(); })) << "its arrival is no change of the user's";
    // Asks for a step outright. With the arrival already part of the recorded state there is
    // nothing to record, and undo stays off; otherwise the first undo would take the user's
    // picture away.
    controller.addChangeStack();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.canUndo()) << "nor a step";
}

TEST_F(EditorTabTest, ClosingAChangedTabAsksToSave)
{
    TemplateBean record = label(150, 90);
    record.editJsonString = demoDocument();
    NewTemplatePage *unchanged = open(record);
    ASSERT_NE(unchanged, nullptr);
    // The unchanged tab goes first: it must close without a question, so the question further down
    // is known to come from the edit.
    logic().onTabClosed(1);
    ASSERT_TRUE(waitFor([&] { return MainLogic::getAllTemplates().isEmpty(); })) << "no question, closed";
    EXPECT_EQ(BWOverlayService::instance()->topView(), nullptr);

    // A guarded pointer, which turns null when the tab is deleted. The end of the test relies on
    // that to see the tab go.
    QPointer<NewTemplatePage> tab = open(record);
    ASSERT_NE(tab, nullptr);
    clearLabel(*tab);
    logic().onTabClosed(1);
    EXPECT_TRUE(alertMessage().contains(QStringLiteral("Do you want to save the current template?")))
        << alertMessage().toStdString();
    // A press on the dimmed area round the dialog must count as no answer: neither saved nor
    // closed.
    clickMask();
    ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->topView() == nullptr; }));
    EXPECT_EQ(MainLogic::getAllTemplates().size(), 1) << "dismissed: the tab stays";

    // Ctrl+W while a value is typed in a box, the question closed with its X: the tab is as it was,
    // the element selected with its panel and the keyboard in the box, whose value the question
    // was about.
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    ASSERT_TRUE(addText(*tab));
    CorvanaController &controller = tab->logic().controller();
    const QString key = controller.nodes().last()->key();
    controller.setSelection({key});
    QLineEdit *x = boxLine(*tab, "TopTabsView", "xBox");
    // The box is greyed until an element is selected, and the change reaches the tool bar through
    // events, so the test waits for it to be enabled.
    ASSERT_TRUE(x && waitFor([x] { return x->isVisible() && x->isEnabled(); }));
    QTest::mouseClick(x, Qt::LeftButton);
    ASSERT_TRUE(waitFor([x] { return x->hasFocus(); }));
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("4"));
    // Ctrl+W arrives while the number is still text in the box. It must be applied before the
    // label is compared with its baseline, or the question would be about a label without it.
    keyToFocus(Qt::Key_W, Qt::ControlModifier);
    EXPECT_NEAR(CvUtils::toUnit(controller.getNode(key)->offset().x(), controller), 4, 1e-9)
        << "applied before the question";
    expectQuestionAndKeepTheTab();
    EXPECT_EQ(controller.selected().keys(), QStringList{key}) << "still selected";
    EXPECT_TRUE(x->isVisible()) << "with its panel";
    EXPECT_EQ(QApplication::focusWidget(), x) << "the keyboard back in the box";
    // The box shows the applied 4 as "4.0". End puts the caret behind it, the 5 makes "4.05", and
    // Return applies that. Had the box been rebuilt or the text selected again, the result would
    // be 5.
    keyToFocus(Qt::Key_End, Qt::NoModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    keyToFocus(Qt::Key_Return, Qt::NoModifier);
    EXPECT_NEAR(CvUtils::toUnit(controller.getNode(key)->offset().x(), controller), 4.05, 1e-9)
        << "the keys typed next go on";

    logic().onTabClosed(1);
    clickNegative();
    // The guarded pointer turning null shows that the tab was deleted, not just taken off the
    // strip.
    EXPECT_TRUE(waitFor([&] { return tab.isNull(); })) << "closed without saving";
    EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty());
}

// A number typed in a box stays with its element whatever takes the keyboard: another program
// taking it applies the number, so the program's close asks whether to save it, by its button or
// by the window system's close. The printer's settings opened over the preview, or another program
// while the preview shows, leave the keyboard to come back to the box once the preview closed,
// where the next number typed is taken whole.
TEST_F(EditorTabTest, ANumberTypedStaysWithItsElementWhateverWindowTakesTheKeyboard)
{
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    // A saved tab with a text selected, the keyboard in its X box with the whole number selected.
    struct Typing
    {
        QPointer<NewTemplatePage> tab;
        QString key;
        QPointer<QLineEdit> x;
        // Reads the element's place through the tab and the key at each call, so it is right after
        // the controller has replaced its nodes. The value is in the unit set above, millimetres.
        double mm() const
        {
            CorvanaController &controller = tab->logic().controller();
            return CvUtils::toUnit(controller.getNode(key)->offset().x(), controller);
        }
    };
    const auto startTyping = [this](const QString &title) -> std::optional<Typing> {
        TemplateBean record = label(50, 30);
        record.title = title;
        Typing typing{open(record)};
        if (!typing.tab || !addText(*typing.tab))
            return std::nullopt;
        bool saved = false;
        // The new text is saved first, so the tab counts as unchanged. A question later on can
        // then come from the number typed and from nothing else.
        typing.tab->logic().onSave([&saved](bool done) { saved = done; });
        if (!waitFor([&] { return saved; }) || !typing.tab->logic().isOld())
            return std::nullopt;
        CorvanaController &controller = typing.tab->logic().controller();
        typing.key = controller.nodes().last()->key();
        controller.setSelection({typing.key});
        typing.x = boxLine(*typing.tab, "TopTabsView", "xBox");
        QLineEdit *x = typing.x;
        if (!x || !waitFor([x] { return x->isVisible() && x->isEnabled(); }))
            return std::nullopt;
        QTest::mouseClick(x, Qt::LeftButton);
        if (!waitFor([x] { return x->hasFocus(); }))
            return std::nullopt;
        // The whole number is selected and the tests type over it or delete it. Any step that does
        // not come about gives an empty result, which each caller asserts on.
        x->selectAll();
        return typing;
    };
    const auto closeWithoutSaving = [this](QPointer<NewTemplatePage> tab) {
        // One label is open at a time in this test, so its index is 1. The pointer is copied into
        // the call and turns null when the tab is deleted.
        logic().onTabClosed(1);
        clickNegative();
        EXPECT_TRUE(waitFor([&] { return tab.isNull(); }));
    };

    // The two ways out of the program: the button the window draws itself and the close event the
    // window system sends. They start in different code and must meet in the same question.
    const std::pair<const char *, std::function<void()>> quits[] = {
        {"the close button",
         [this] {
             auto *close = qobject_cast<TitleBarButton *>(window->mainPage()->closeButton());
             ASSERT_NE(close, nullptr);
             QTest::mouseClick(close->button(), Qt::LeftButton);
         }},
        {"the window system's close", [this] { window->close(); }},
    };
    for (const auto &[name, quit] : quits) {
        SCOPED_TRACE(name);
        std::optional<Typing> typing = startTyping(QString::fromLatin1(name));
        ASSERT_TRUE(typing);
        QTest::keyClicks(typing->x, QStringLiteral("4"));
        // The foreign window is kept until the end of the round; letting it go here would give the
        // keyboard back before the quit is tried.
        const std::unique_ptr<QWindow> elsewhere = anotherProgramTakesTheKeyboard();
        ASSERT_NE(elsewhere, nullptr);
        quit();
        EXPECT_TRUE(alertMessage().contains(QStringLiteral("Do you want to save the current template?")))
            << alertMessage().toStdString();
        // Read while the question is up: the number was applied when the window lost the keyboard,
        // before the quit, and not by an answer to the question.
        EXPECT_NEAR(typing->mm(), 4, 1e-9) << "the question is about the number typed";
        clickAlertClose();
        ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->topView() == nullptr; }));
        ASSERT_TRUE(backToWindow(window.get()));
        closeWithoutSaving(typing->tab);
    }

    // A font size too small to be taken at Ctrl+P is held as typed while the preview shows, and
    // the window system's close applies it (the box raises it to its least) before it asks.
    {
        std::optional<Typing> typing = startTyping(QStringLiteral("held under the preview"));
        ASSERT_TRUE(typing);
        // The font size has a least value, so "1" is a number the box cannot take as it is. That
        // leaves a text held in the box and a size on the element that differ, which a plain
        // coordinate would not do.
        auto *sizeBox = typing->tab->editorView()->findChild<LabelDropdownNumberBox *>(
            QStringLiteral("EditToolBarFontSize"));
        ASSERT_NE(sizeBox, nullptr);
        QLineEdit *size = sizeBox->numberBox()->lineEdit();
        QTest::mouseClick(size, Qt::LeftButton);
        ASSERT_TRUE(waitFor([size] { return size->hasFocus(); }));
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("1"));
        keyToFocus(Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([] { return topPage<PreviewTemplatePage>() != nullptr; }));
        EXPECT_EQ(size->text(), QStringLiteral("1")) << "held as typed";
        window->close();
        EXPECT_TRUE(alertMessage().contains(QStringLiteral("Do you want to save the current template?")))
            << alertMessage().toStdString();
        const auto text = std::dynamic_pointer_cast<CvTextNode>(typing->tab->logic().controller().getNode(typing->key));
        ASSERT_NE(text, nullptr);
        // The typed 1 becomes 3, the smallest size the box allows. The value is applied by the
        // close, though the preview is over the editor.
        EXPECT_DOUBLE_EQ(text->fontSize(), 3);
        // The question lies on top of the preview, so it is closed first; the preview under it
        // would not get the click.
        clickAlertClose();
        dismissPreviewTemplateDialog();
        ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->topView() == nullptr; }));
        closeWithoutSaving(typing->tab);
    }

    const PrivateScheduler scheduler;
    // Made after the scheduler and so run before the scheduler stops, on every way out of the
    // test, a failed assertion included.
    const auto forgetPrinters = qScopeGuard([] { PrinterUtil::clear(); });
    ASSERT_TRUE(printTo(scheduler));
    // The package from the helper has no settings dialog, so it is replaced by one that has, for
    // the same server. The current printer is chosen again after that, now the label printer's
    // queue.
    auto cups = std::make_shared<pixspool::PixspoolCups>(scheduler.server().toStdString());
    cups->setPreferencesDialog(std::make_shared<CupsPreferencesDialog>());
    PrinterUtil::setPackage(cups);
    PrinterUtil::setCurrentPrinter(QStringLiteral("label203"));
    const std::pair<const char *, std::function<void(PreviewTemplatePage &)>> overPreview[] = {
        {"the printer's settings opened and cancelled",
         [](PreviewTemplatePage &preview) {
             QTest::mouseClick(preview.leftBar()->printerCell()->settingsButton(), Qt::LeftButton);
             // Guarded, because cancelling may delete the window; the last wait accepts it gone as
             // well as hidden.
             QPointer<CupsPreferencesWindow> settings;
             ASSERT_TRUE(waitFor([&] {
                 for (QWidget *widget : QApplication::topLevelWidgets())
                     if (auto *shown = qobject_cast<CupsPreferencesWindow *>(widget); shown && shown->isVisible())
                         settings = shown;
                 return settings != nullptr;
             }));
             ASSERT_TRUE(waitFor([&] { return settings->isActiveWindow(); }));
             settings->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
             ASSERT_TRUE(waitFor([&] { return !settings || !settings->isVisible(); }));
         }},
        {"another program while the preview shows",
         [](PreviewTemplatePage &) { ASSERT_NE(anotherProgramTakesTheKeyboard(), nullptr); }},
    };
    // The foreign window of the second case lives for that one statement and is closed again at
    // once. In both cases no window of the program has the keyboard when the preview is dismissed.
    for (const auto &[name, over] : overPreview) {
        SCOPED_TRACE(name);
        std::optional<Typing> typing = startTyping(QString::fromLatin1(name));
        ASSERT_TRUE(typing);
        const double before = typing->mm();
        // Backspace deletes the selected number, so the box is empty when the preview opens. An
        // empty box holds no value to apply, and the element must stay where it was.
        keyToFocus(Qt::Key_Backspace, Qt::NoModifier);
        keyToFocus(Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([] { return topPage<PreviewTemplatePage>() != nullptr; }));
        over(*topPage<PreviewTemplatePage>());
        // The user's click on the preview's close: it closes, and then the window takes the
        // keyboard again (no window of the program had it).
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        dismissPreviewTemplateDialog();
        ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }));
        ASSERT_TRUE(backToWindow(window.get()));
        EXPECT_EQ(QApplication::focusWidget(), typing->x) << "the keyboard back in the box";
        EXPECT_NEAR(typing->mm(), before, 1e-9);
        // The 6 has to be the whole number. If the old value had come back into the box with the
        // caret behind it, the digit would be added to it and the place would not be 6.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        keyToFocus(Qt::Key_Return, Qt::NoModifier);
        EXPECT_NEAR(typing->mm(), 6, 1e-9) << "the number typed, taken whole";
        closeWithoutSaving(typing->tab);
    }
}

// The close button of a changed tab in the back asks on that tab: it is selected and on screen
// when the question opens, and "Don't save" lets go of that label only.
TEST_F(EditorTabTest, TheCloseQuestionOfATabInTheBackIsAskedOnThatTab)
{
    TemplateBean backRecord = label(100, 60);
    backRecord.title = QStringLiteral("Back");
    QPointer<NewTemplatePage> back = open(backRecord);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(addText(*back));
    TemplateBean frontRecord = label(100, 60);
    frontRecord.title = QStringLiteral("Front");
    QPointer<NewTemplatePage> front = open(frontRecord);
    ASSERT_NE(front, nullptr);
    // The home page is tab 0, "Back" tab 1 and "Front" tab 2, so the changed tab is not the one
    // shown when its close button is clicked.
    ASSERT_EQ(logic().state().selectedIndex, 2);
    const QStringList rowsBefore = rows();

    PopupOpenings popups;
    // The tab the strip showed selected, and which label was on screen, as the question opened.
    QList<std::pair<int, QString>> under;
    // Runs while the question is opening and notes both the strip's selection and the label on
    // screen at that moment. Looking after the click would not tell whether the tab was changed
    // before the question or behind it.
    popups.onOpening = [&](const PopupOpenings::Opening &) {
        const NewTemplatePage *shown = back && back->isVisible() ? back.data() : front && front->isVisible() ? front.data() : nullptr;
        under.append({window->mainPage()->tabView()->currentIndex(), shown ? shown->record().title : QString()});
    };
    clickTabClose(1);
    EXPECT_EQ(alertMessage(), QStringLiteral("Do you want to save the current template?"));
    // Exactly one entry: a second one would mean another popup, such as a question about the front
    // tab.
    ASSERT_EQ(under.size(), 1);
    EXPECT_EQ(under[0], std::make_pair(1, QStringLiteral("Back"))) << "asked on the tab it is about";

    clickNegative();
    ASSERT_TRUE(waitFor([&] { return back.isNull(); })) << "Don't save closes the tab asked about";
    ASSERT_FALSE(front.isNull());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Front")});
    EXPECT_TRUE(front->isVisible());
    // The front label was never edited and must not have become changed by being hidden and shown
    // again.
    EXPECT_TRUE(front->logic().isOld());
    EXPECT_EQ(rows(), rowsBefore) << "nothing written";
}

TEST_F(EditorTabTest, AnInsertedPictureFitsHalfTheLabelAndAReplaceIsOneUndoStep)
{
    NewTemplatePage *tab = open(label(100, 60));
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    picker.answers = {writePicture(QStringLiteral("wide.png"), QSize(400, 200), Qt::red)};
    press(tab->editorView(), QStringLiteral("ic_edit_tab_img"));
    ASSERT_TRUE(waitFor([&] { return controller.willNewNodeInfo().has_value(); }));
    InfiniteCanvas *canvas = tab->editorView()->labelCanvas()->canvas();
    // The label is 100 by 60 mm, which is 300 by 180 units, so its middle is (150, 90).
    const QPointF centre = controller.transform().map(QPointF(150, 90));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(waitFor([&] { return controller.nodes().size() == 1; }));
    const auto image = std::dynamic_pointer_cast<CvImageNode>(controller.nodes().first());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->size());
    // The picture is twice as wide as high. Half of the label's shorter side is 30 mm, which
    // becomes the width, and the height follows as 30 x 200 / 400 = 15.
    EXPECT_DOUBLE_EQ(CvUtils::toMM(image->size()->width(), controller), 30);
    EXPECT_DOUBLE_EQ(CvUtils::toMM(image->size()->height(), controller), 15);

    controller.setSelection({image->key()});
    QCoreApplication::processEvents();
    // The key is kept and not the node: `undoDepth` undoes and redoes, after which `image` may no
    // longer be the node on the label.
    const QString key = image->key();
    const int before = undoDepth(controller);
    const QString inserted = image->content();
    // A cancelled dialog. It must leave neither a step nor another content.
    picker.answers = {std::nullopt};
    press(tab->editorView(), QStringLiteral("replace"));
    QCoreApplication::processEvents();
    EXPECT_EQ(undoDepth(controller), before) << "a cancelled pick changes nothing";
    EXPECT_EQ(imageOf(controller, key)->content(), inserted);

    picker.answers = {writePicture(QStringLiteral("tall.png"), QSize(50, 100), Qt::blue)};
    press(tab->editorView(), QStringLiteral("replace"));
    ASSERT_TRUE(waitFor([&] { return imageOf(controller, key)->content() != inserted; }));
    // Waited for because the step is recorded after the content has changed. Each poll walks the
    // whole history and restores it, so asking repeatedly does no harm.
    ASSERT_TRUE(waitFor([&] { return undoDepth(controller) == before + 1; })) << undoDepth(controller);
    // The element's box is 90 by 45 units (30 by 15 mm). The new picture is twice as high as wide,
    // so the height of 45 sets the scale and the width is 45 x 50 / 100 = 22.5.
    EXPECT_EQ(*imageOf(controller, key)->size(), QSizeF(22.5, 45)) << "the new picture fitted into the element's box";
}

TEST_F(EditorTabTest, AReplacedPictureShowsWhateverKindTheElementWasAndOneUndoBringsTheOldOneBack)
{
    const QByteArray redSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><rect width="30" height="30" fill="red"/></svg>)";
    QImage redPicture(30, 30, QImage::Format_ARGB32);
    redPicture.fill(Qt::red);
    service.serveFile(QStringLiteral("/files/red.png"), encodedPicture(redPicture, "PNG"), "image/png");
    service.serveFile(QStringLiteral("/files/red.svg"), redSvg, "image/svg+xml");

    // One red picture of each kind, 60 units square, at these places of a 100 x 60 mm label.
    struct Case
    {
        const char *key;
        NodeImageType type;
        QString content;
        QPointF offset;
    };
    // The four kinds differ in where the old picture lives: in the document as encoded bytes, at
    // an address as a bitmap or as a drawing, and as drawing text. A replace has to clear whatever
    // the old kind left behind.
    const QList<Case> cases = {
        {"embedded", NodeImageType::Binary, QString::fromLatin1(encodedPicture(redPicture, "PNG").toBase64()),
         QPointF(20, 20)},
        {"web", NodeImageType::Network, service.baseUrl() + QStringLiteral("/files/red.png"), QPointF(100, 20)},
        {"web-svg", NodeImageType::NetworkSvg, service.baseUrl() + QStringLiteral("/files/red.svg"), QPointF(180, 20)},
        {"svg", NodeImageType::Svg, QString::fromUtf8(redSvg), QPointF(20, 100)},
    };
    CorvanaController author(CorvanaSettings{.size = QSizeF(100, 60)});
    QList<CanvasNodePtr> pictures;
    for (const Case &test : cases) {
        ImageNode::Options options;
        options.node.canvas = {.key = QString::fromLatin1(test.key), .size = QSizeF(60, 60), .offset = test.offset};
        options.type = test.type;
        options.content = test.content;
        pictures << std::make_shared<CvImageNode>(options);
    }
    author.addAll(pictures, false);
    TemplateBean record = label(100, 60);
    record.editJsonString = author.exportJson();
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    // The colour of the label's print image at the middle of an element, as printing renders it.
    const auto shownIn = [&](const Case &test) {
        // The print image is rendered anew for each question, so the colour is the one a print
        // would show and not one the screen has kept. A null image gives an empty name, which
        // equals neither colour.
        const QImage print = QImage::fromData(tab->logic().getTemplateImage().bg_white, "PNG");
        // Offsets are in label units and the image has several pixels for each, so the middle is
        // scaled: the element at (20, 20) is read at (50, 50) times the image's pixel ratio.
        const QPointF middle = (test.offset + QPointF(30, 30)) * InfiniteCanvasController::imagePixelRatio;
        return print.isNull() ? QString() : print.pixelColor(middle.toPoint()).name();
    };
    const QString red = QColor(Qt::red).name();
    const QString blue = QColor(Qt::blue).name();
    const QString bluePicture = writePicture(QStringLiteral("blue.png"), QSize(40, 40), Qt::blue);
    QFile blueFile(bluePicture);
    ASSERT_TRUE(blueFile.open(QIODevice::ReadOnly));
    const QByteArray blueBytes = blueFile.readAll();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.key);
        const QString key = QString::fromLatin1(test.key);
        // The two kinds from the web arrive later than the document. Asking for the colour before
        // that would compare with a placeholder.
        ASSERT_TRUE(waitFor([&] { return imageOf(controller, key)->loaded(); })) << "the old picture is there";
        ASSERT_EQ(shownIn(test), red);
        // The whole record of the element is kept, so the undo is judged by each of its fields and
        // not by the picture alone.
        const Json before = imageOf(controller, key)->toJson();
        const int depth = undoDepth(controller);

        controller.setSelection({key});
        QCoreApplication::processEvents();
        picker.answers = {bluePicture};
        press(tab->editorView(), QStringLiteral("replace"));
        ASSERT_TRUE(waitFor([&] { return imageOf(controller, key)->content() != test.content; }));
        EXPECT_EQ(undoDepth(controller), depth + 1) << "one step";
        EXPECT_EQ(shownIn(test), blue) << "the new picture shows";
        const Json replaced = imageOf(controller, key)->toJson();
        EXPECT_EQ(replaced["type"], "binary");
        EXPECT_EQ(replaced["content"], blueBytes.toBase64().toStdString()) << "the picked file, carried";
        EXPECT_TRUE(replaced["network_content"].is_null()) << "nothing of the old picture stays in the document";
        EXPECT_EQ(replaced["binary_path"], bluePicture.toStdString());
        // The new picture is square like the old one, so the element keeps its 60 by 60 and a
        // changed size here would be a fault of the fitting.
        EXPECT_EQ(*imageOf(controller, key)->size(), QSizeF(60, 60));

        ASSERT_TRUE(controller.undo());
        // The undo makes the old node anew, which may have to load its picture again before it can
        // be drawn.
        ASSERT_TRUE(waitFor([&] { return imageOf(controller, key)->loaded(); }));
        EXPECT_EQ(imageOf(controller, key)->toJson(), before) << "the old picture is back in the document";
        EXPECT_EQ(shownIn(test), red) << "and on the label";
    }

    // A file that is no picture: nothing changes, no step, and the user is told.
    const Case &svg = cases.constLast();
    const QString key = QString::fromLatin1(svg.key);
    const Json before = imageOf(controller, key)->toJson();
    const int depth = undoDepth(controller);
    QFile broken(files.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The name ends in ".png" but the bytes are no picture, so a check of the ending alone would
    // let it through.
    broken.write("not a picture");
    broken.close();
    controller.setSelection({key});
    QCoreApplication::processEvents();
    picker.answers = {broken.fileName()};
    toasts.shown.clear();
    // The pick is not cancelled here but fails while it is read. The toast marks the end of the
    // attempt; the checks below would pass too early without it.
    press(tab->editorView(), QStringLiteral("replace"));
    ASSERT_TRUE(waitFor([&] { return toasts.shown.contains(QStringLiteral("Failed to get image")); }))
        << toasts.shown.join(u'|').toStdString();
    EXPECT_EQ(undoDepth(controller), depth);
    EXPECT_EQ(imageOf(controller, key)->toJson(), before);
    EXPECT_EQ(shownIn(svg), red);
}

TEST_F(EditorTabTest, OnlyACompleteFontDownloadCountsAsDownloaded)
{
    // The bytes are no font. What is tested is whether the download is complete, not whether the
    // file can be used.
    service.serveFile(QStringLiteral("/files/whole.ttf"), QByteArray(5000, 'w'), "font/ttf");
    CutOffServer cutOff;
    ASSERT_TRUE(cutOff.isListening());
    NewTemplatePage *tab = open(label(100, 60));
    ASSERT_NE(tab, nullptr);

    struct Case
    {
        const char *name;
        QString address;
        LabelDownLoadState last;
    };
    const QList<Case> cases = {
        {"complete", service.baseUrl() + QStringLiteral("/files/whole.ttf"), LabelDownLoadState::Done},
        {"cut off midway", cutOff.address(QStringLiteral("cut.ttf")), LabelDownLoadState::Fail},
        {"missing", service.baseUrl() + QStringLiteral("/files/gone.ttf"), LabelDownLoadState::Fail},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const FontBean font(
            {.id = QString::fromLatin1(test.name), .name = QString::fromLatin1(test.name), .link = test.address});
        QList<LabelDownLoadState> reported;
        // The callback writes to a local list by reference, so the future is awaited before the
        // round ends.
        QFuture<void> done = tab->state().buttonDelegate.downloadFont(ButtonDelegate::fontItem(font),
                                                                      [&](const QVariant &, LabelDownLoadState state) {
                                                                          reported << state;
                                                                      });
        ASSERT_TRUE(waitFor([&] { return done.isFinished(); }));
        // Two reports and no more: the start and one outcome. A cut-off download that first said
        // it was done and then that it failed would give three.
        ASSERT_EQ(reported.size(), 2);
        EXPECT_EQ(reported.first(), LabelDownLoadState::Start);
        EXPECT_EQ(reported.last(), test.last);
        const QString file = CacheHelper::getFontFilePath(test.address);
        // The file exists exactly when the last report was success. A part left under the final
        // name would be taken for the font the next time it is needed.
        EXPECT_EQ(QFileInfo::exists(file), test.last == LabelDownLoadState::Done) << file.toStdString();
        if (test.last == LabelDownLoadState::Fail) {
            // A download may be written under a temporary name first. The folder is searched by a
            // piece of the name, so a leftover with another ending is found as well.
            EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files).filter(QStringLiteral("cut")),
                      QStringList())
                << "no partial file beside it either";
        }
    }
}

TEST_F(EditorTabTest, TheFontPickersKeepTheirMenusUntilTheFontGroupsChange)
{
    TemplateBean record = label(50, 30);
    record.editJsonString = demoDocument(QStringLiteral("price-apple"));
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    ButtonDelegate &host = tab->state().buttonDelegate;
    ASSERT_TRUE(waitFor([&] { return !host.builderFontGroupList().isEmpty(); })) << "the service's font groups arrive";
    // Two equal lists would not do: the same data pointer shows that the list was shared and not
    // built again for the second call.
    EXPECT_EQ(host.builderFontGroupList().constData(), host.builderFontGroupList().constData())
        << "the host answers the same list while nothing changed";

    // A text selected: the edit tool bar's picker and the text panel's are shown.
    CorvanaController &controller = tab->logic().controller();
    controller.setSelection(KeySet{QStringLiteral("1700000000000102")});
    QCoreApplication::processEvents();
    const QList<LabelFontFamilyDropdown *> pickers = tab->editorView()->findChildren<LabelFontFamilyDropdown *>();
    // Two pickers show with a text selected. The test needs both, as each keeps a menu list of its
    // own.
    ASSERT_GE(pickers.size(), 2);
    QList<const LabelTextFontGroup *> menus;
    for (const LabelFontFamilyDropdown *picker : pickers) {
        EXPECT_EQ(picker->fontGroups().size(), host.builderFontGroupList().size());
        // The address of each picker's data is kept for the comparison at the end. A picker that
        // builds its menus again gets a new list at a new address, even with the same fonts in it.
        menus << picker->fontGroups().constData();
    }
    // Every change of the label rebuilds the bars and panels; the pickers keep the menus they built.
    for (int change = 0; change < 3; ++change) {
        // Tells the listeners that something changed although nothing did, which is what sets off
        // a rebuild of the bars.
        controller.notifyListeners();
        QCoreApplication::processEvents();
    }
    for (qsizetype i = 0; i < pickers.size(); ++i)
        EXPECT_EQ(pickers[i]->fontGroups().constData(), menus[i]) << "picker " << i;
}

TEST_F(EditorTabTest, TheRecentFilesAreTheEightNewestSavedTemplatesAndOpenInATab)
{
    for (int number = 1; number <= 10; ++number) {
        TemplateBean saved = label(40, 30);
        saved.title = QStringLiteral("Saved %1").arg(number);
        // An empty document of 120 by 90 units at a scale of 3, which is the 40 by 30 mm of the
        // row.
        saved.editJsonString = QStringLiteral(R"({"schema":{"size":{"width":120.0,"height":90.0},"scale":3.0},"templates":[]})");
        const QString path = CacheDBUtil::templateFilePath(saved.title);
        ASSERT_TRUE(TemplateFile::write(path, saved));
        // The timestamps rise by a second with the number, so "Saved 10" is the newest, and the
        // order of the rows alone would give the reverse of what is expected.
        ASSERT_GT(CacheDBUtil::insertTemplate({.filePath = path,
                                               .title = saved.title,
                                               .width = 40,
                                               .height = 30,
                                               .timestamp = 1700000000000 + number * 1000}),
                  0);
    }
    // A print record with the newest time of all. If print records were not left out it would come
    // first and push "Saved 3" off the list.
    ASSERT_GT(CacheDBUtil::insertTemplate({.filePath = QStringLiteral("/nowhere/print.vqz"),
                                           .title = QStringLiteral("Printed"),
                                           .record = true,
                                           .timestamp = 1800000000000}),
              0);
    // The command belongs to an editor's delegate, so a label has to be open before the list can
    // be asked for.
    NewTemplatePage *tab = open(label(100, 60));
    ASSERT_NE(tab, nullptr);
    QFuture<QStringList> recent = tab->state().buttonDelegate.builderRecentlyOpened();
    ASSERT_TRUE(waitFor([&] { return recent.isFinished(); }));
    const QStringList expected = {QStringLiteral("Saved 10"), QStringLiteral("Saved 9"), QStringLiteral("Saved 8"),
                                  QStringLiteral("Saved 7"),  QStringLiteral("Saved 6"), QStringLiteral("Saved 5"),
                                  QStringLiteral("Saved 4"),  QStringLiteral("Saved 3")};
    // Ten saved and eight shown, so the two oldest, 1 and 2, fall off.
    EXPECT_EQ(recent.result(), expected) << "newest first, at most 8, no print record";

    // The index counts from 0 in the list just built, so 1 is "Saved 9". The call works on that
    // list, which is why it was awaited first.
    tab->state().buttonDelegate.onPressedRecentlyOpened(1);
    ASSERT_EQ(MainLogic::getAllTemplates().size(), 2);
    EXPECT_EQ(MainLogic::getAllTemplates().last()->record().title, QStringLiteral("Saved 9"));
    tab->state().buttonDelegate.onPressedRecentlyOpened(1);
    EXPECT_EQ(MainLogic::getAllTemplates().size(), 2) << "the tab already showing it is selected";
    // Home is 0, the label opened above 1 and the recent file 2.
    EXPECT_EQ(logic().state().selectedIndex, 2);
    // The eight entries have the indexes 0 to 7, so 8 is the first one outside.
    tab->state().buttonDelegate.onPressedRecentlyOpened(8);
    EXPECT_EQ(MainLogic::getAllTemplates().size(), 2) << "outside the list: nothing";
}

TEST_F(EditorTabTest, ALabelSettingsChangeIsWrittenIntoTheRecordAndCountsAsAChange)
{
    TemplateBean record = label(100, 60);
    // A row and a cloud id the test makes up. The settings panel rewrites the record's size and
    // look, and these two must come through, or the next save would go to a new row.
    record.db_id = QStringLiteral("7");
    record.id = QStringLiteral("cloud-7");
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->logic().isOld());
    // Types as the fixture's helper does but asserts on each step, so a box that is missing is
    // named in the output.
    const auto type = [&](const char *name, const QString &text) {
        auto *box = tab->editorView()->findChild<LabelNumberBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        QLineEdit *line = box->numberBox()->lineEdit();
        ASSERT_TRUE(waitFor([&] { return line->isVisible(); })) << "the box is on screen";
        QTest::mouseClick(line, Qt::LeftButton);
        line->setFocus(Qt::MouseFocusReason);
        line->selectAll();
        QTest::keyClicks(line, text);
        // Leaving the box commits it.
        tab->editorView()->labelCanvas()->canvas()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    };
    type("columnsBox", QStringLiteral("2"));
    // A reference into the tab, so the checks read the record as the tab holds it now.
    const TemplateBean &written = tab->record();
    EXPECT_DOUBLE_EQ(written.width, 100);
    EXPECT_DOUBLE_EQ(written.height, 60);
    EXPECT_EQ(written.column_count, 2);
    // The type and the colour were not touched. They are written with the columns because the
    // panel puts the label's whole settings into the record.
    EXPECT_EQ(written.type, 0);
    EXPECT_EQ(written.background_color, QStringLiteral("ffffffff"));
    EXPECT_EQ(written.db_id, QStringLiteral("7")) << "the row stays the record's";
    EXPECT_EQ(written.id, QStringLiteral("cloud-7"));
    EXPECT_FALSE(tab->logic().isOld()) << "changed until the next save";
}

TEST_F(EditorTabTest, ATabFollowsTheUploadOfItsTemplateAndFindsTheRowOfACloudTemplate)
{
    // The row of a template the user has both here and in the cloud: `netId` ties the two
    // together. The record opened next has the cloud id and no row id, as one picked from a cloud
    // list would.
    const qint64 row = CacheDBUtil::insertTemplate({.filePath = CacheDBUtil::templateFilePath(QStringLiteral("Mine")),
                                                    .title = QStringLiteral("Mine"),
                                                    .width = 40,
                                                    .height = 30,
                                                    .netId = QStringLiteral("cloud-mine")});
    ASSERT_GT(row, 0);
    TemplateBean cloud = label(40, 30);
    cloud.id = QStringLiteral("cloud-mine");
    cloud.visibility = QStringLiteral("PRIVATE");
    NewTemplatePage *mine = open(cloud);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->record().db_id, QString::number(row)) << "a save updates that row";

    // A row with this cloud id exists as well, so the missing row id below is owed to the template
    // being public and not to a search that found nothing. Saving a library template must not
    // write over the row.
    ASSERT_GT(CacheDBUtil::insertTemplate({.filePath = CacheDBUtil::templateFilePath(QStringLiteral("Copy")),
                                           .title = QStringLiteral("Copy"),
                                           .width = 40,
                                           .height = 30,
                                           .netId = QStringLiteral("cloud-library")}),
              0);
    TemplateBean library = cloud;
    library.id = QStringLiteral("cloud-library");
    library.visibility = QStringLiteral("PUBLIC");
    library.title = QStringLiteral("Library");
    NewTemplatePage *shared = open(library);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->record().db_id, QString()) << "a library template is never the user's row";

    TemplateBean local = label(40, 30);
    local.db_id = QStringLiteral("42");
    local.title = QStringLiteral("Local");
    NewTemplatePage *waiting = open(local);
    ASSERT_NE(waiting, nullptr);
    TemplateBean uploaded = local;
    uploaded.id = QStringLiteral("cloud-42");
    TemplateBean other = local;
    other.db_id = QStringLiteral("43");
    other.id = QStringLiteral("cloud-43");
    // The event for row 43 is fired before the tab's own for row 42. The tab must take the one
    // whose row it shows; the other carries a different cloud id.
    eventBus().fire(TemplateUtilLocalRefreshEvent{other});
    eventBus().fire(TemplateUtilLocalRefreshEvent{uploaded});
    EXPECT_TRUE(waitFor([&] { return waiting->record().id == u"cloud-42"; })) << waiting->record().id.toStdString();
    // The tab opened first must be untouched by either event.
    EXPECT_EQ(mine->record().id, QStringLiteral("cloud-mine"));
}

// A library template saved while signed out becomes the user's own copy when the queue uploads
// it: the tab takes what the upload made of it and keeps its own unsaved settings, and its next
// save, signed in, stores that copy without copying the library template a second time.
TEST_F(EditorTabTest, ALibraryTemplateTheQueueUploadedIsSavedToItsCopyWithoutCopyingAgain)
{
    const QString copyPath = QStringLiteral("/api/v1/template/copy");
    const QString modifyPath = QStringLiteral("/api/v1/template/modify");
    scriptServiceEndpoints(service);
    // The copy and the later change both answer with the same id, "copy-7", as a service would for
    // one template.
    service.reply(QStringLiteral("POST"), copyPath, FakeReply::envelope(Json{{"id", "copy-7"}}));
    service.reply(QStringLiteral("POST"), modifyPath, FakeReply::envelope(Json{{"id", "copy-7"}}));
    TemplateBean library = label(150, 90);
    library.title = QStringLiteral("Library");
    library.id = QStringLiteral("lib-1");
    library.visibility = TemplateBean::publicVisibility;
    library.editJsonString = demoDocument();
    NewTemplatePage *tab = open(library);
    ASSERT_NE(tab, nullptr);
    press(tab->editorView(), QStringLiteral("tbar_save"));
    ASSERT_TRUE(waitFor([] { return rows() == QStringList{QStringLiteral("Library|Library.vqz")}; }))
        << rows().join(u' ').toStdString();
    // The row is stored here while the cloud hears nothing. That leaves the row for the queue,
    // which is the state the rest of the test needs.
    ASSERT_TRUE(service.requests().isEmpty()) << "signed out, nothing goes to the cloud";

    // An edit not saved yet: the column count of the label settings panel.
    ASSERT_TRUE(typeColumnCount(*tab, QStringLiteral("2")));
    // Asserted here because the upload below replaces parts of the record, and the test is about
    // this value outliving it.
    ASSERT_EQ(tab->record().column_count, 2);

    SessionToken::setToken(QStringLiteral("token-1"));
    // The queue takes ownership of the object, so a plain pointer is kept to report the network
    // with later. It is valid until the queue is disposed of.
    auto reachability = std::make_unique<TestReachability>();
    TestReachability *online = reachability.get();
    TemplateUtil::init(std::move(reachability));
    // The queue is process-wide and would go on working in the next test; the guard also covers a
    // failed assertion.
    const auto stopQueue = qScopeGuard([] { TemplateUtil::dispose(); });
    // The row has to be waiting before the network is reported. Reported first, the queue could
    // find nothing to do.
    ASSERT_TRUE(waitFor([&] { return TemplateUtil::isWaiting(tab->record().db_id); }));
    online->report(true);
    // Both conditions are needed: a queue that is idle may not have begun yet, and a row that
    // waits no more may still be on its way.
    ASSERT_TRUE(waitFor([&] { return !TemplateUtil::isBusy() && !TemplateUtil::isWaiting(tab->record().db_id); }));
    ASSERT_EQ(service.requestsTo(copyPath).size(), 1);
    // The id and the visibility come from the upload, the column count from the tab. Taking the
    // uploaded record whole would lose the unsaved edit, and taking nothing would leave the
    // library's id for the next save.
    EXPECT_EQ(tab->record().id, QStringLiteral("copy-7"));
    EXPECT_EQ(tab->record().visibility, TemplateBean::privateVisibility);
    EXPECT_EQ(tab->record().column_count, 2) << "the tab's own settings stay";
    EXPECT_FALSE(tab->logic().isOld()) << "still changed";

    // Cleared so that the counts below cover the second save alone; the first copy would be
    // counted otherwise.
    service.clearRequests();
    press(tab->editorView(), QStringLiteral("tbar_save"));
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(modifyPath).size() == 1 && tab->logic().isOld(); }));
    EXPECT_TRUE(service.requestsTo(copyPath).isEmpty()) << "no second copy in the user's cloud";
    // A body that cannot be decoded becomes an empty value, and the comparisons then fail in place
    // of the decoding.
    const Json stored = jsontext::decode(QString::fromUtf8(service.requestsTo(modifyPath).first().body)).value_or(Json());
    EXPECT_EQ(stored["id"], "copy-7");
    EXPECT_EQ(stored["metadata"]["column_count"], 2);
}

TEST_F(EditorTabTest, TheStatusBarShowsThePrinterListWhenItArrives)
{
    PrinterUtil::clear();
    PrinterUtil::setPackage(std::make_shared<ListedPrinters>(QStringList{QStringLiteral("Office"), QStringLiteral("VL-200")}));
    // The name is chosen before any list was loaded, as at a start with a remembered printer. The
    // drop-down can show a name that is in its list, so it stays empty until then.
    PrinterUtil::setCurrentPrinter(QStringLiteral("VL-200"));
    NewTemplatePage *tab = open(label(50, 30));
    ASSERT_NE(tab, nullptr);
    auto *printers = tab->editorView()->findChild<LabelDropdownButton *>(QStringLiteral("PrinterDropdown"));
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->titleText(), QString()) << "the chosen printer is not listed yet";
    // The current printer does not change here, so a status bar that listened for that alone would
    // stay empty.
    PrinterUtil::loadData();
    EXPECT_TRUE(waitFor([&] { return printers->titleText() == QStringLiteral("VL-200"); }))
        << "the list comes without a change of the current printer";
    PrinterUtil::clear();
}

TEST_F(EditorTabTest, PrintOpensThePreviewOfTheLabelAsShown)
{
    TemplateBean record = label(150, 90);
    record.editJsonString = demoDocument();
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    press(tab->editorView(), QStringLiteral("tbar_print"));
    // The preview is a popup over the editor; it is told by its tag, so another dialog opening in
    // its place would not pass.
    ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }));
    dismissPreviewTemplateDialog();
    EXPECT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }));
}

TEST_F(EditorTabTest, ARowThatDisagreesWithItsDocumentPrintsTheDocumentsSizeAndTheNextSaveCorrectsIt)
{
    // The template's row says 150 x 90 mm, its document is a 50 x 30 mm label.
    const PrivateScheduler scheduler;
    const auto forgetPrinters = qScopeGuard([] { PrinterUtil::clear(); });
    // The document's scale is 1, where other labels here use 3. Its size in millimetres must
    // therefore be read with its own scale, not with a fixed one.
    NewTemplatePage *tab = openToPrint(scheduler, QSizeF(150, 90), QSizeF(50, 30), 1.0);
    ASSERT_NE(tab, nullptr);

    press(tab->editorView(), QStringLiteral("tbar_print"));
    ASSERT_TRUE(waitFor([] { return topPage<PreviewTemplatePage>() != nullptr; }));
    PreviewTemplatePage *preview = topPage<PreviewTemplatePage>();
    // The preview works on a copy of the record that takes the document's size. The row itself is
    // still wrong at this point and is put right by the save at the end.
    EXPECT_DOUBLE_EQ(preview->util()->templateRecord().width, 50);
    EXPECT_DOUBLE_EQ(preview->util()->templateRecord().height, 30);
    EXPECT_TRUE(preview->rightBar()->titleBar()->label()->text().contains(QStringLiteral("50*30mm")))
        << preview->rightBar()->titleBar()->label()->text().toStdString();
    const std::optional<CapturedJob> job = printFromPreview(scheduler);
    ASSERT_TRUE(job.has_value());
    // The options are split at the spaces and one whole word is compared, so a size such as 150x30
    // would not match by its end.
    EXPECT_TRUE(job->options.split(QLatin1Char(' ')).contains(QStringLiteral("media=Custom.50x30mm")))
        << job->options.toStdString();
    // Points are 1/72 inch: 50 / 25.4 x 72 = 141.73 and 30 / 25.4 x 72 = 85.04.
    EXPECT_EQ(pdfFacts(job->document).pageSize, QStringLiteral("141.73 x 85.04"));

    press(tab->editorView(), QStringLiteral("tbar_save"));
    // No row exists before the save, as the record was opened straight from memory. Waiting for
    // any row and comparing afterwards gives a readable failure if the size is wrong.
    ASSERT_TRUE(waitFor([] { return !sqliteCommand(QStringLiteral("SELECT width, height FROM template")).trimmed().isEmpty(); }));
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT width, height FROM template")).trimmed(), QStringLiteral("50.0|30.0"));
}

// A print whose job the printer is still printing once the print told is followed on without its
// preview: the exit question says what a quit does to it (the label prints all the same, untold,
// kept in the records), and once the job has printed it says nothing of printing.
TEST_F(EditorTabTest, TheExitQuestionSaysWhatAQuitDoesToAPrintStillFollowed)
{
    const PrivateScheduler scheduler;
    const auto forgetPrinters = qScopeGuard([] { PrinterUtil::clear(); });
    NewTemplatePage *tab = openToPrint(scheduler, QSizeF(50, 30), QSizeF(50, 30), 1.0);
    ASSERT_NE(tab, nullptr);
    // The capture backend holds each job printing until a line comes through this pipe.
    const QString folder = scheduler.capturedFolder(QStringLiteral("capture"));
    // The pipe has to be in place before the first job, and the folder may not exist while nothing
    // was captured.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray pipe = QFile::encodeName(folder + QStringLiteral("/.finish"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0666), 0);
    // The mode given to `mkfifo` is cut down by the process's file mask, so it is set again to let
    // another user's process open the pipe.
    ASSERT_EQ(::chmod(pipe.constData(), 0666), 0);

    press(tab->editorView(), QStringLiteral("tbar_print"));
    ASSERT_TRUE(waitFor([] { return topPage<PreviewTemplatePage>() != nullptr; }));
    topPage<PreviewTemplatePage>()->leftBar()->printButton()->click();
    ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }))
        << "the print tells and its preview closes while the printer prints";
    // The preview is gone and the job is still followed. Both have to hold at once for the
    // question below to have something to say.
    EXPECT_TRUE(PrinterUtil::printing());

    // The program's plain question, made from its translated parts. The line on printing is added
    // below it while a job is followed and is absent later.
    const QString question = translate("hint_exit") + u' ' + translate("app_name") + QStringLiteral(" ?");
    auto *close = qobject_cast<TitleBarButton *>(window->mainPage()->closeButton());
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close->button(), Qt::LeftButton);
    EXPECT_EQ(alertMessage(), question + u'\n' + translate("hint_exit_print_untold"));
    // Declined, so the program and the job go on.
    clickNegative();

    int writer = -1;
    // Opened for writing without blocking, a pipe gives an error as long as nobody reads it.
    // Trying until it succeeds is therefore also the wait for the backend to reach the pipe, and a
    // backend that never comes ends in a failed test and not in a hang.
    ASSERT_TRUE(waitFor([&] { return (writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK)) >= 0; }));
    // Five bytes with the line end, which the backend needs to take the line as complete.
    EXPECT_EQ(::write(writer, "keep\n", 5), 5);
    ::close(writer);
    ASSERT_TRUE(waitFor([] { return !PrinterUtil::printing(); })) << "the print is followed to its end";
    // The same button again: the question is put together when it is asked, so the finished print
    // must no longer be in it.
    QTest::mouseClick(close->button(), Qt::LeftButton);
    EXPECT_EQ(alertMessage(), question);
    clickNegative();
}

// Ctrl+P right after a value was typed into a box without Return, or stepped with a box's arrow
// key: the printed page, its print record and its size carry the value the editor shows.
TEST_F(EditorTabTest, CtrlPInABoxPrintsTheValueTypedOrSteppedThere)
{
    const PrivateScheduler scheduler;
    const auto forgetPrinters = qScopeGuard([] { PrinterUtil::clear(); });
    NewTemplatePage *tab = openToPrint(scheduler, QSizeF(50, 30), QSizeF(50, 30), 3.0);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();

    // The linear code, 2 mm from the left edge, typed to 22 mm: left of the QR code at 31 mm.
    controller.setSelection({QStringLiteral("linear")});
    QLineEdit *x = boxLine(*tab, "TopTabsView", "xBox");
    ASSERT_TRUE(x && waitFor([x] { return x->isVisible() && x->isEnabled(); }));
    QTest::mouseClick(x, Qt::LeftButton);
    ASSERT_TRUE(waitFor([x] { return x->hasFocus(); }));
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("22"));
    // No Return and no click elsewhere: the command itself has to apply what stands in the box
    // before it takes the label for the preview.
    keyToFocus(Qt::Key_P, Qt::ControlModifier);
    std::optional<CapturedJob> job = printFromPreview(scheduler);
    ASSERT_TRUE(job.has_value());
    // The page is drawn at 203 dots an inch, and the search below counts in those dots.
    const QImage page = rasterised(job->document, 1, 203, true);
    ASSERT_FALSE(page.isNull());
    // Starts at the full width and moves left at each darker dot found further left. Each row is
    // searched up to the best column so far, so the result is the leftmost dark dot of the page.
    int left = page.width();
    for (int y = 0; y < page.height(); ++y) {
        for (int column = 0; column < left; ++column) {
            if (qGray(page.pixel(column, y)) < 128)
                left = column;
        }
    }
    // Dots to millimetres: 22 mm are 22 x 203 / 25.4 = 175.8 dots, and the tolerance of half a
    // millimetre is about four.
    EXPECT_NEAR(left * 25.4 / 203, 22, 0.5) << "the printed code's left edge, in millimetres";

    // The label's width stepped from 50 to 51 mm with Up in the label settings.
    controller.setSelection({});
    QLineEdit *width = boxLine(*tab, "LabelSettingsView", "widthBox");
    ASSERT_TRUE(width && waitFor([width] { return width->isVisible(); }));
    QTest::mouseClick(width, Qt::LeftButton);
    ASSERT_TRUE(waitFor([width] { return width->hasFocus(); }));
    // The arrow key changes the label at once, unlike typing. The assertion after it makes sure
    // the step was one millimetre before the print is judged.
    QTest::keyClick(width, Qt::Key_Up);
    ASSERT_NEAR(CvUtils::toMM(controller.labelSize().width(), controller), 51, 1e-9);
    keyToFocus(Qt::Key_P, Qt::ControlModifier);
    job = printFromPreview(scheduler);
    ASSERT_TRUE(job.has_value());
    EXPECT_TRUE(job->options.split(QLatin1Char(' ')).contains(QStringLiteral("media=Custom.51x30mm")))
        << job->options.toStdString();
    // 51 / 25.4 x 72 = 144.57 points; the height is the 85.04 of 30 mm, which did not change.
    EXPECT_EQ(pdfFacts(job->document).pageSize, QStringLiteral("144.57 x 85.04"));
    const auto lastRecord = [] {
        return sqliteCommand(QStringLiteral("SELECT width, height FROM record ORDER BY id DESC LIMIT 1")).trimmed();
    };
    // The record is written apart from the job, so it may come later than the preview's closing.
    // The newest row is read, as the first print left one as well.
    ASSERT_TRUE(waitFor([&] { return lastRecord() == QStringLiteral("51.0|30.0"); })) << lastRecord().toStdString();
}

// A press on what takes no focus in the editor (a greyed box, the zoom bar) leaves the keyboard in
// the editor: the document's keys act at once, without a click on the canvas first.
TEST_F(EditorTabTest, TheDocumentKeysActAfterAClickOnAGreyedBoxOrTheZoomBar)
{
    TemplateBean record = label(50, 30);
    record.editJsonString = demoDocument();
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    controller.setSelection({});
    QLineEdit *x = boxLine(*tab, "TopTabsView", "xBox");
    ASSERT_TRUE(x && waitFor([x] { return x->isVisible(); }));
    // The box has to be disabled for the case to be the one meant: a disabled field takes no focus
    // when it is clicked.
    ASSERT_FALSE(x->isEnabled()) << "greyed with nothing selected";

    QTest::mouseClick(x, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The focus may be on the editor itself or on anything inside it; which widget it is does not
    // matter, as the document's keys are handled for the whole editor.
    ASSERT_TRUE(tab->editorView()->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == tab->editorView())
        << "the keyboard stays in the editor";
    keyToFocus(Qt::Key_S, Qt::ControlModifier);
    // No row existed, so one row shows that the key reached the save command.
    ASSERT_TRUE(waitFor([] { return rows().size() == 1; })) << "Ctrl+S saved";

    auto *zoomBar = tab->editorView()->findChild<QWidget *>(QStringLiteral("ZoomPercent"));
    ASSERT_NE(zoomBar, nullptr);
    QTest::mouseClick(zoomBar, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The scale is taken after the click, in case the click on the bar changed it, and the zoom is
    // judged as a ratio to it.
    const double scale = controller.getScale();
    keyToFocus(Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(controller.getScale() / scale, 0.9, 1e-9) << "Ctrl+Shift+minus zooms out";
    keyToFocus(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    // The factors are 0.9 and 1.1, so one step out and one in end at 0.99 of the start and not at
    // 1. The comparison is with the scale before both.
    EXPECT_NEAR(controller.getScale() / scale, 0.9 * 1.1, 1e-9) << "Ctrl+Shift+plus zooms in";

    // A tab shown by a click on it, after a click on another, takes the keys at once, also one
    // whose editor never had them (opened while the keyboard was elsewhere, as in the new-label
    // dialog).
    QApplication::focusWidget()->clearFocus();
    NewTemplatePage *other = open(label(50, 30));
    ASSERT_NE(other, nullptr);
    FluentTabView *tabs = window->mainPage()->tabView();
    // Tab 1 is clicked first, so that the click on tab 2 is a real change of tab. Clicking the tab
    // already shown would not hand over the keyboard.
    for (const int index : {1, 2}) {
        QTest::mouseClick(tabs->cell(index), Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(waitFor([tabs, index] { return tabs->currentIndex() == index; }));
    }
    const double otherScale = other->logic().controller().getScale();
    keyToFocus(Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(other->logic().controller().getScale() / otherScale, 0.9, 1e-9) << "the shown tab's zoom";
}

// Ctrl+S saves and leaves the user where they were: the element stays selected with its panel, the
// keyboard stays in the box (or on the canvas), and the keys typed next go on from there; the file
// holds what was typed before the key.
TEST_F(EditorTabTest, AfterCtrlSTheSelectionAndTheKeyboardStayWhereTheyWere)
{
    struct Case
    {
        const char *name;
        // Where the keyboard is: the text box, the X box or the canvas.
        QWidget *(*keyboard)(NewTemplatePage &);
        QString before;
        QString after;
        std::function<void(const Json &saved, const InfiniteCanvasNode &text, CorvanaController &)> check;
    };
    // Gives null when the text panel is not on screen, which the test turns into a failure before
    // it types.
    const auto textBox = [](NewTemplatePage &tab) -> QWidget * {
        auto *panel = tab.editorView()->findChild<TextView *>(QStringLiteral("TextView"));
        return panel && panel->isVisible() ? panel->contentField()->editor() : nullptr;
    };
    const auto xBox = [](NewTemplatePage &tab) -> QWidget * { return boxLine(tab, "TopTabsView", "xBox"); };
    const auto canvas = [](NewTemplatePage &tab) -> QWidget * { return tab.editorView()->labelCanvas()->canvas(); };
    const Case cases[] = {
        {"the text box", textBox, QStringLiteral("ab"), QStringLiteral("cd"),
         [](const Json &saved, const InfiniteCanvasNode &text, CorvanaController &) {
             EXPECT_EQ(saved["text"], "ab");
             EXPECT_EQ(static_cast<const CvTextNode &>(text).text(), QStringLiteral("abcd"));
         }},
        {"the X box", xBox, QStringLiteral("2"), QStringLiteral("5\r"),
         [](const Json &saved, const InfiniteCanvasNode &text, CorvanaController &controller) {
             EXPECT_NEAR(saved["offset"]["x"].get<double>(), CvUtils::toTemplate(2, controller), 1e-9);
             EXPECT_NEAR(CvUtils::toUnit(text.offset().x(), controller), 25, 1e-9);
         }},
        {"the canvas", canvas, QString(), QString(),
         [](const Json &saved, const InfiniteCanvasNode &text, CorvanaController &) {
             // Nothing is typed for the canvas; an arrow key pressed here shows that the keyboard
             // still acts on the selected element. It moves by 3 units, which is 1 mm.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
             EXPECT_NEAR(text.offset().x(), saved["offset"]["x"].get<double>() + 3, 1e-9) << "the arrow moves the element";
         }},
    };
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TemplateBean record = label(50, 30);
        record.title = QString::fromLatin1(c.name);
        QPointer<NewTemplatePage> tab = open(record);
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(addText(*tab));
        CorvanaController &controller = tab->logic().controller();
        const QString key = controller.nodes().last()->key();
        QWidget *keyboard = c.keyboard(*tab);
        ASSERT_TRUE(keyboard && waitFor([keyboard] { return keyboard->isVisible() && keyboard->isEnabled(); }));
        keyboard->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitFor([keyboard] { return keyboard->hasFocus(); }));
        // A number box has its old value selected so that typing replaces it. The text box is left
        // as it is and starts empty.
        if (auto *line = qobject_cast<QLineEdit *>(keyboard))
            line->selectAll();
        QTest::keyClicks(keyboard, c.before);
        keyToFocus(Qt::Key_S, Qt::ControlModifier);
        // The path is set and the file exists: both are awaited, as the tab may know its path
        // before the file is written.
        ASSERT_TRUE(waitFor([&] { return !tab->state().filePath.isEmpty() && QFileInfo::exists(tab->state().filePath); }));
        EXPECT_EQ(controller.selected().keys(), QStringList{key}) << "still selected";
        EXPECT_EQ(QApplication::focusWidget(), keyboard) << "the keyboard where it was";
        EXPECT_TRUE(keyboard->isVisible()) << "with its panel";
        // The focused widget is asked for again before each character, so a focus lost halfway
        // through is seen.
        for (const QChar typed : c.after)
            QTest::keyClicks(QApplication::focusWidget(), QString(typed));
        const std::optional<TemplateBean> written = TemplateFile::read(tab->state().filePath);
        ASSERT_TRUE(written && written->editJsonString);
        const std::optional<Json> document = jsontext::decode(*written->editJsonString);
        ASSERT_TRUE(document && (*document)["templates"].size() == 1);
        // The check gets the element as the file holds it and the live one. The file was written
        // at the key press, so it must not have the characters typed afterwards.
        c.check((*document)["templates"][0], *controller.getNode(key), controller);
        // Changed since the save: closed without saving again.
        logic().onTabClosed(1);
        clickNegative();
        ASSERT_TRUE(waitFor([&] { return tab.isNull(); }));
    }
}

// While a text is edited in place its field has every key: a document key reaches neither the
// document nor the window around the editor (whose Ctrl+N opens the new-template dialog).
TEST_F(EditorTabTest, WhileATextIsEditedInPlaceTheDocumentKeysDoNothing)
{
    NewTemplatePage *tab = open(label(50, 30));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(addText(*tab));
    CorvanaController &controller = tab->logic().controller();
    // The element just added is last in the list. The editor must have the focus, or the keys
    // below would go to the canvas and do what the test says they must not.
    ASSERT_TRUE(editInPlace(*tab, controller.nodes().last()));
    InfiniteCanvas *canvas = tab->editorView()->labelCanvas()->canvas();
    const double scale = controller.getScale();
    // Rows and scale are noted first and compared at the end: the three keys stand for a new
    // label, a save and a zoom.
    const QStringList saved = rows();
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_S, Qt::Key_Minus}) {
        keyToFocus(key, Qt::ControlModifier);
        // Asked after each key, since a dialog opened by one of them would take the keyboard, and
        // the next key would then test something else.
        EXPECT_EQ(QApplication::focusWidget(), canvas->inPlaceEditor()) << "still edited in place";
    }
    EXPECT_EQ(topPage<TemplateCustomPage>(), nullptr) << "no new-template dialog";
    EXPECT_EQ(MainLogic::getAllTemplates().size(), 1);
    EXPECT_EQ(rows(), saved) << "not saved";
    EXPECT_DOUBLE_EQ(controller.getScale(), scale);
}

TEST_F(EditorTabTest, ALabelMetresWideIsSavedWholeWithASmallerCoverPrintsToItsPreviewAndIsNotExported)
{
    // 4.8 m a side, as a file or the cloud may bring it: its label images at twelve pixels a
    // millimetre would be gigabytes.
    TemplateBean record = label(4800, 4800);
    record.title = QStringLiteral("Banner");
    record.editJsonString = twoCodesDocument(QSizeF(4800, 4800), 3.0);
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    // The scale is 1 for labels of ordinary size. At 12 pixels a millimetre this one would be
    // 57600 pixels a side, some 3.3 thousand million in all, so its images are made smaller.
    ASSERT_LT(controller.labelImageScale(), 1);

    press(tab->editorView(), QStringLiteral("tbar_save"));
    ASSERT_TRUE(waitFor([] { return rows() == QStringList{QStringLiteral("Banner|Banner.vqz")}; }))
        << rows().join(u' ').toStdString();
    const std::optional<TemplateBean> written = TemplateFile::read(tab->state().filePath);
    ASSERT_TRUE(written);
    // The bound is on the images. The document is compared in full, as a label cut down to fit
    // would be lost data.
    EXPECT_EQ(written->editJsonString, controller.exportJson()) << "the document whole";
    const QImage cover = QImage::fromData(written->editCoverData);
    ASSERT_FALSE(cover.isNull()) << "a cover all the same";
    // The product is worked out as a double, because two large sides multiplied as integers could
    // overflow.
    EXPECT_LE(double(cover.width()) * cover.height(), ImageBound::standInPixels);
    // The label is square, so a cover with unequal sides would mean that the two were scaled
    // apart.
    EXPECT_EQ(cover.width(), cover.height());

    // The preview opens with pictures within the bound; whether it prints is the printer's to say.
    press(tab->editorView(), QStringLiteral("tbar_print"));
    ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }));
    dismissPreviewTemplateDialog();
    ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }));

    // An export is the label at the images' resolution: refused, with no file dialog.
    toasts.shown.clear();
    tab->logic().onSaveAs(3);
    ASSERT_TRUE(waitFor([&] { return !toasts.shown.isEmpty(); }));
    // The whole list is compared: one toast and no other, such as one saying that the export was
    // done.
    EXPECT_EQ(toasts.shown, QStringList{QStringLiteral("The label is too large to print or export")});
    // The size is checked before the user is asked for a place, so nobody picks a file for an
    // export that is then refused.
    EXPECT_TRUE(picker.requests.isEmpty()) << "no file dialog";
}

TEST_F(EditorTabTest, OnlyAPickedOrCarriedBackgroundTravelsWithTheRecordAsBytes)
{
    TemplateBean record = label(100, 60);
    const QString named = writePicture(QStringLiteral("named.png"), QSize(20, 10), Qt::green);
    record.background = named;
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    ASSERT_NE(controller.backgroundImage(), nullptr);
    // The picture is used from its path. This is the state the change below must not turn into
    // bytes.
    EXPECT_EQ(controller.backgroundImage()->type(), LvImageType::File);

    // Any change of the settings writes the background back into the record along with the rest,
    // which is the moment a named picture could be read in by mistake.
    ASSERT_TRUE(typeColumnCount(*tab, QStringLiteral("2"))) << "the box is on screen";
    ASSERT_EQ(tab->record().column_count, 2);
    EXPECT_EQ(tab->record().background, named);
    // A record with a path stays small; its file is read again when it is needed.
    EXPECT_TRUE(tab->record().backgroundData.isEmpty()) << "a picture named by its path is not read into the record";

    const QString pickedPath = writePicture(QStringLiteral("picked.png"), QSize(8, 8), Qt::blue);
    QFile picked(pickedPath);
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    // Read straight from the file, so the bytes in the record are compared with the original and
    // not with a picture encoded anew.
    const QByteArray pickedBytes = picked.readAll();
    picker.answers = {pickedPath};
    press(tab->editorView(), QStringLiteral("backgroundImageButton"));
    EXPECT_TRUE(waitFor([&] { return tab->record().backgroundData == pickedBytes; }));
    EXPECT_EQ(tab->record().background, pickedPath);
}

// A background picture kept as bytes is read anew from the document each time: the label holding
// the same picture is unchanged, saved or opened again from its file, and closes without a question.
TEST_F(EditorTabTest, ALabelWhoseBackgroundPictureIsKeptAsBytesClosesWithoutAQuestionWhenUntouched)
{
    const auto pickBackground = [this](NewTemplatePage &tab, const QString &name, QColor colour) {
        picker.answers = {writePicture(name, QSize(8, 8), colour)};
        press(tab.editorView(), QStringLiteral("backgroundImageButton"));
        const CorvanaController &controller = tab.logic().controller();
        return waitFor([&] {
            // The type alone would already hold for the picture set before, so the name is
            // compared too; that is why the test uses a different file name for each.
            return controller.backgroundImage() && controller.backgroundImage()->type() == LvImageType::Bytes
                   && controller.backgroundImage()->name() == name;
        });
    };
    TemplateBean record = label(100, 60);
    record.title = QStringLiteral("Backdrop");
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(pickBackground(*tab, QStringLiteral("backdrop.png"), Qt::blue));
    // The saved file is the source for the two openings below. The record has to be read back from
    // it to be sure the picture comes from the file and not from memory.
    press(tab->editorView(), QStringLiteral("tbar_save"));
    ASSERT_TRUE(waitFor([] { return rows() == QStringList{QStringLiteral("Backdrop|Backdrop.vqz")}; }))
        << rows().join(u' ').toStdString();
    const QString file = tab->state().filePath;
    EXPECT_TRUE(tab->logic().isOld()) << "the label as saved";
    ASSERT_TRUE(closeTab()) << "closed without a question";

    const std::optional<TemplateBean> read = ShareUtil::readTemplateFile(file);
    ASSERT_TRUE(read);
    tab = open(*read);
    ASSERT_NE(tab, nullptr);
    const std::shared_ptr<LvImage> opened = tab->logic().controller().backgroundImage();
    ASSERT_TRUE(opened && opened->type() == LvImageType::Bytes) << "the file holds the picture itself";
    // The picture read from the file is a new object with the same bytes. The comparison with the
    // baseline must look at the content; by address it would differ each time.
    EXPECT_TRUE(tab->logic().isOld());
    ASSERT_TRUE(closeTab()) << "opened and closed at once: no question";

    // Opened once more, so that a tab which counted nothing as a change would not pass: here a
    // different picture must be noticed.
    tab = open(*read);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(pickBackground(*tab, QStringLiteral("other.png"), Qt::red));
    EXPECT_FALSE(tab->logic().isOld()) << "another picture is a change";
}

TEST_F(EditorTabTest, ElementsCopiedInOneTabPasteInAnotherAfterTheFirstClosed)
{
    NewTemplatePage *source = open(label(150, 90));
    ASSERT_NE(source, nullptr);
    CorvanaController &made = source->logic().controller();
    press(source->editorView(), QStringLiteral("ic_edit_tab_text"));
    QWidget *canvas = source->editorView()->labelCanvas()->canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, made.transform().map(QPointF(60, 60)).toPoint());
    ASSERT_TRUE(waitFor([&] { return made.nodes().size() == 1; }));
    canvas->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    // Copied by the keys on the first tab's canvas. What is copied has to be held outside that
    // tab, for its controller and nodes are gone before the paste.
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    logic().onTabClosed(1);
    // The tab has an unsaved element, so its closing asks; the answer is not to save, and the wait
    // makes sure the tab is gone.
    clickNegative();
    ASSERT_TRUE(waitFor([] { return MainLogic::getAllTemplates().isEmpty(); }));

    TemplateBean second = label(150, 90);
    second.title = QStringLiteral("Second");
    NewTemplatePage *target = open(second);
    ASSERT_NE(target, nullptr);
    // Empty before the paste, so the one node afterwards can come from nowhere else.
    ASSERT_TRUE(target->logic().controller().nodes().isEmpty());
    QTest::keyClick(target->editorView()->labelCanvas()->canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return target->logic().controller().nodes().size() == 1; }))
        << target->logic().controller().nodes().size();
}

TEST_F(EditorTabTest, SaveWritesTheTemplateAndTheTabCountsAsSaved)
{
    TemplateBean record = label(150, 90);
    record.title = QStringLiteral("Crate");
    record.editJsonString = demoDocument();
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    // The label is emptied before the save, so the file written later is not simply the document
    // it was opened from.
    clearLabel(*tab);
    ASSERT_FALSE(tab->logic().isOld());
    press(tab->editorView(), QStringLiteral("tbar_save"));
    ASSERT_TRUE(waitFor([] { return rows() == QStringList{QStringLiteral("Crate|Crate.vqz")}; }))
        << rows().join(u' ').toStdString();
    // The baseline is renewed by the save, which may finish after the row is there. Until then the
    // tab still counts as changed.
    EXPECT_TRUE(waitFor([&] { return tab->logic().isOld(); })) << "the saved label is the new baseline";
    EXPECT_EQ(tab->state().filePath, CacheDBUtil::templateFileDir() + QStringLiteral("/Crate.vqz"));
    EXPECT_FALSE(tab->record().db_id.isEmpty());
    const std::optional<TemplateBean> written = TemplateFile::read(tab->state().filePath);
    ASSERT_TRUE(written);
    // The file and the controller are compared as text: the editor's own export is what is stored.
    EXPECT_EQ(written->editJsonString, tab->logic().controller().exportJson());

    // The close question's save: the label is saved, then the tab goes.
    QPointer<NewTemplatePage> closing = tab;
    press(tab->editorView(), QStringLiteral("ic_edit_tab_text"));
    CorvanaController &controller = tab->logic().controller();
    QTest::mouseClick(tab->editorView()->labelCanvas()->canvas(), Qt::LeftButton, {},
                      controller.transform().map(QPointF(60, 60)).toPoint());
    ASSERT_TRUE(waitFor([&] { return controller.nodes().size() == 1; }));
    ASSERT_FALSE(tab->logic().isOld());
    // Taken before the tab closes, as the controller goes with it. The file is compared with this
    // text at the end.
    const QString added = controller.exportJson();
    logic().onTabClosed(1);
    clickPositive();
    ASSERT_TRUE(waitFor([&] { return closing.isNull(); })) << "saved, then closed";
    EXPECT_EQ(TemplateFile::read(CacheDBUtil::templateFileDir() + QStringLiteral("/Crate.vqz"))->editJsonString, added);
    // One row still: the second save found the row by the id the first one gave to the record.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Crate|Crate.vqz")}) << "the same row, updated";
}

TEST_F(EditorTabTest, ATabWhoseDocumentWasNotReadRefusesToSaveOverTheTemplate)
{
    const QString file = CacheDBUtil::templateFileDir() + QStringLiteral("/Lost.vqz");
    ASSERT_TRUE(QDir().mkpath(CacheDBUtil::templateFileDir()));
    {
        // The inner block closes the file, so its bytes are on disk before anything else opens it.
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the template as the user last saved it");
    }
    TemplateBean record = label(150, 90);
    record.title = QStringLiteral("Lost");
    // The record names the existing file as its own and an address that fails. A save would have a
    // target and an empty label to put there.
    record.db_filePath = file;
    record.link = service.baseUrl() + QStringLiteral("/files/missing.json");
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->logic().loadFailed());
    const QString refusal = QStringLiteral("The template could not be read, so it is not saved: the empty label would "
                                           "replace it");

    press(tab->editorView(), QStringLiteral("tbar_save"));
    EXPECT_TRUE(waitFor([&] { return toasts.shown.count(refusal) == 1; })) << toasts.shown.join(u'|').toStdString();
    // Left empty until the callback answers, so an answer of false is told from no answer. It is
    // read without a wait, so the refusal has to come within the call.
    std::optional<bool> saved;
    tab->onSave([&saved](bool answer) { saved = answer; });
    EXPECT_EQ(saved, false);
    // The button and the direct call each say it once; the direct call is the one the close
    // question uses to save.
    EXPECT_EQ(toasts.shown.count(refusal), 2);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compared byte by byte, since a file opened for writing and then left would already be empty.
    EXPECT_EQ(kept.readAll(), QByteArray("the template as the user last saved it"));
    EXPECT_TRUE(tab->record().db_id.isEmpty()) << "no row written";
}

TEST_F(EditorTabTest, ACropIsOneUndoStepAndShowsTheCroppedPicture)
{
    NewTemplatePage *tab = open(label(100, 60));
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    const std::shared_ptr<CvImageNode> inserted = insertPicture(*tab, QSize(40, 30));
    ASSERT_NE(inserted, nullptr);
    // Counting undoes and redoes, so `inserted` may no longer be on the label; the node is looked
    // up by its key straight afterwards.
    const int before = undoDepth(controller);
    const std::shared_ptr<CvImageNode> image = imageOf(controller, inserted->key());
    ASSERT_NE(image, nullptr);
    const QString insertedContent = image->content();

    press(tab->editorView(), QStringLiteral("crop"));
    ImageEditPage *editor = nullptr;
    ASSERT_TRUE(waitFor([&] { return (editor = topPage<ImageEditPage>()) != nullptr; }));
    // A quarter turn makes the result differ from the picture in its sides, which is how the crop
    // is recognised further down.
    QTest::mouseClick(editor->menuBar()->rotateRightButton(), Qt::LeftButton);
    // The spy is set up just before the button that records the step, so a signal it holds belongs
    // to the crop.
    QSignalSpy recorded(&controller, &InfiniteCanvasController::historyChanged);
    QTest::mouseClick(editor->menuBar()->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return image->clipContent().has_value(); }));
    // The step is recorded once the crop's event has been handled; counting before would undo it.
    ASSERT_TRUE(waitFor([&] { return !recorded.isEmpty(); }));
    EXPECT_EQ(undoDepth(controller), before + 1);
    const std::shared_ptr<CvImageNode> shown = imageOf(controller, inserted->key());
    ASSERT_TRUE(shown && shown->clipContent());
    EXPECT_EQ(shown->content(), insertedContent) << "the picture as inserted stays for the next crop";
    const QImage cropped = QImage::fromData(QByteArray::fromBase64(shown->clipContent()->toLatin1()));
    // The picture was 40 by 30, so turned by a quarter it is 30 by 40.
    EXPECT_EQ(cropped.size(), QSize(30, 40)) << "the turned picture";
    ASSERT_TRUE(shown->size());
    // The element has to take on the new proportions, 0.75, or the turned picture would be shown
    // stretched.
    EXPECT_NEAR(shown->size()->width() / shown->size()->height(), 30.0 / 40.0, 0.01);

    ASSERT_TRUE(controller.undo());
    for (const CanvasNodePtr &node : controller.nodes()) {
        const auto restored = std::dynamic_pointer_cast<CvImageNode>(node);
        // Each node is looked at instead of one key, so a crop left on any picture would be found.
        // The cast is null for other kinds, which then pass.
        EXPECT_FALSE(restored && restored->clipContent().has_value()) << "one undo takes the crop back";
    }
}

TEST_F(EditorTabTest, PrintingALabelWithASerialNumberOpensTheSerialPreview)
{
    NewTemplatePage *tab = open(label(60, 40));
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    press(tab->editorView(), QStringLiteral("ic_edit_tab_serial"));
    QTest::mouseClick(tab->editorView()->labelCanvas()->canvas(), Qt::LeftButton, {},
                      controller.transform().map(QPointF(30, 30)).toPoint());
    ASSERT_TRUE(waitFor([&] { return controller.nodes().size() == 1; }));
    // The preview is chosen by this answer, so it is asserted before the button is pressed.
    ASSERT_TRUE(controller.isIncludeSerialNumber());
    press(tab->editorView(), QStringLiteral("tbar_print"));
    ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(PreviewTemplateSerialPage::tag()); }));
    // The two previews have tags of their own. Both open at once would pass the first check but
    // not this one.
    EXPECT_FALSE(BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()));
    dismissPreviewTemplateSerialDialog();
    EXPECT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplateSerialPage::tag()); }));
}

// A click as the window system delivers it: at the widget's place in the window, which Qt hands to
// whatever lies there on top, not to the widget itself.
void clickInWindow(QWidget *widget)
{
    ASSERT_TRUE(widget && widget->isVisible());
    // The event is given to the window and not to the widget, so Qt decides who gets it: a popup
    // or a dimmed layer over the widget takes the click, as it would from a user. A click sent
    // straight to the widget would get through.
    QWindow *handle = widget->window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// A serial run whose third label the printer drops ends in the alert that names it. A label file
// handed over meanwhile (as by a later start) opens once the preview has closed, so the preview on
// screen is always the label of the tab shown; the keyboard never goes to the tabs under a preview;
// after the alert the first click on a tab shows it; and Print in the file's tab prints that label:
// its preview, its job and its record. The clicks go where the window system sends them.
TEST_F(EditorTabTest, AfterARunsAlertTheTabsAnswerAtOnceAndPrintPrintsTheLabelOfTheTabShown)
{
    const PrivateScheduler scheduler;
    const auto forgetPrinters = qScopeGuard([] { PrinterUtil::clear(); });
    ASSERT_TRUE(printTo(scheduler));
    // With this policy a job that fails is dropped and the queue goes on with the next one. A
    // policy that stopped the queue would keep the labels after the third from printing.
    ASSERT_TRUE(scheduler.command(QStringLiteral("lpadmin"),
                                  {QStringLiteral("-p"), QStringLiteral("capture"), QStringLiteral("-o"),
                                   QStringLiteral("printer-error-policy=abort-job")}));
    const QString captured = scheduler.capturedFolder(QStringLiteral("capture"));
    ASSERT_TRUE(QDir().mkpath(captured));
    // The printer prints each job once told through this pipe: "keep", or "fail" to drop it.
    const QByteArray pipe = QFile::encodeName(captured + QStringLiteral("/.finish"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0666), 0);
    ASSERT_EQ(::chmod(pipe.constData(), 0666), 0);
    // Held open here, it takes the words before the printer reads them.
    const int word = ::open(pipe.constData(), O_RDWR);
    ASSERT_GE(word, 0);
    const auto closeWord = qScopeGuard([word] { ::close(word); });
    // Two words for the first two labels. The third job finds the pipe without a word and waits,
    // which holds the run at a known place. The pipe is open for reading and writing here, so
    // neither the opening nor the writing waits for the printer.
    ASSERT_EQ(::write(word, "keep\nkeep\n", 10), 10);

    const auto file = [&](const QString &title, const QString &start) {
        TemplateBean record = serialLabel(QSizeF(50, 30));
        record.title = title;
        // Both elements count from `start`.
        const QString from = QStringLiteral("\"serial\":\"1\"");
        // Both elements of the label have to start from the same number. A document that holds the
        // text other than twice is not the one expected, and the empty path makes the test stop.
        if (record.editJsonString->count(from) != 2)
            return QString();
        record.editJsonString->replace(from, QStringLiteral("\"serial\":\"%1\"").arg(start));
        const QString path = files.filePath(title + QStringLiteral(".vqz"));
        return TemplateFile::write(path, record) ? path : QString();
    };
    const QString first = file(QStringLiteral("First"), QStringLiteral("1"));
    // The second label starts at 500, so its printed code cannot be mistaken for one of the first
    // run's numbers, 1 to 20.
    const QString second = file(QStringLiteral("Second"), QStringLiteral("500"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    // As the window opens a file a later start hands over.
    const auto handOver = [](const QString &path) {
        const std::optional<TemplateBean> read = ShareUtil::readTemplateFile(path);
        if (read)
            MainLogic::openTemplate(*read);
        return read.has_value();
    };
    ASSERT_TRUE(handOver(first));
    ASSERT_TRUE(waitFor([&] { return page(1) && page(1)->logic().isLoaded() && page(1)->editorView()->isVisible(); }));
    NewTemplatePage *firstTab = page(1);
    const auto printButton = [](NewTemplatePage *tab) {
        return tab->editorView()->findChild<LabelButton *>(QStringLiteral("tbar_print"))->surface();
    };

    clickInWindow(printButton(firstTab));
    ASSERT_TRUE(waitFor([] { return topPage<PreviewTemplateSerialPage>() != nullptr; }));
    PreviewTemplateSerialPage *run = topPage<PreviewTemplateSerialPage>();
    ASSERT_EQ(run->util()->templateBean().title, QStringLiteral("First"));
    // Handed over while the preview is up. The record is accepted at once and its tab is made
    // later, which the checks below and the wait after the alert show.
    ASSERT_TRUE(handOver(second));
    QCoreApplication::processEvents();
    EXPECT_EQ(logic().state().pages.size(), 2) << "a tab opened under the preview";
    EXPECT_EQ(logic().state().pages.value(logic().state().selectedIndex), firstTab);
    ASSERT_EQ(topPage<PreviewTemplateSerialPage>(), run);

    // The count is typed once the preview is ready; a run started earlier might not have its
    // labels yet.
    ASSERT_TRUE(waitFor([&] { return run->util()->ready(); }));
    QLineEdit *count = run->content()->leftBar()->numCell()->field()->lineEdit();
    clickInWindow(count);
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("20"));
    // The index counts from 0, so 19 stands for the twentieth label.
    ASSERT_TRUE(waitFor([&] { return run->util()->renderedIndex() + 1 >= 20; }));
    // The keyboard stays in the popup on top, never going to the tabs under it, whose keys would
    // show another tab under the preview.
    const auto keyboardOnTop = [] {
        const QWidget *top = BWOverlayService::instance()->topView();
        const QWidget *keyboard = QApplication::focusWidget();
        // The frame round the top popup counts as part of it, because the keyboard may rest on the
        // frame itself when no field inside can take it.
        return top && keyboard && (keyboard == top->parentWidget() || top->parentWidget()->isAncestorOf(keyboard));
    };
    clickInWindow(run->content()->leftBar()->printButton());
    // The third label is printing as the run ends, and the printer drops it; the rest print.
    ASSERT_TRUE(waitFor([&] { return scheduler.pendingJobs(QStringLiteral("capture")) == 18; }));
    EXPECT_TRUE(keyboardOnTop()) << "the keyboard left the popups as Print greyed";
    // The pipe's name goes before the word is sent. The third job has the pipe open and still
    // reads "fail"; the later ones find no pipe and print without waiting for a word.
    ASSERT_EQ(::unlink(pipe.constData()), 0);
    ASSERT_EQ(::write(word, "fail\n", 5), 5);

    const auto told = [] {
        // Other alerts have the same frame, so the content is looked at too: it has to be the one
        // with a message.
        auto *shown = topPage<BWAlertDialog>();
        return shown && qobject_cast<BWAlertMessageWidget *>(shown->content()) ? shown : nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return told() != nullptr; }));
    BWAlertDialog *alert = told();
    // The message's dashes carry word joiners. The run tells the drop itself, or, where the printer
    // dropped the label only once the run told, as later news.
    const QString message = alertMessage().remove(QChar(0x2060));
    EXPECT_TRUE(message.contains(QStringLiteral("(cancelled or dropped by the printer): 3"))) << message.toStdString();
    alert->setProperty("answered", true);
    clickInWindow(alert->actionBar()->positiveButton());
    ASSERT_TRUE(waitFor([] { return topPage<BWAlertDialog>() == nullptr; }));
    // Whether the preview is still there depends on when the drop became known, so both ways are
    // allowed. If it is there, it is also the place to try the keyboard.
    if (topPage<PreviewTemplateSerialPage>() == run) {
        EXPECT_TRUE(keyboardOnTop()) << "the alert gave the keyboard to the tabs under the preview";
        // Ctrl+1 chooses a tab in the window. Sent under the preview it has to do nothing, since a
        // change of tab would put the preview over another label.
        keyToFocus(Qt::Key_1, Qt::ControlModifier);
        EXPECT_EQ(logic().state().pages.value(logic().state().selectedIndex), firstTab) << "Ctrl+1 under the preview";
        clickInWindow(run->content()->titleBar()->closeButton());
    }
    ASSERT_TRUE(waitFor([&] { return logic().state().pages.size() == 3; })) << "the file opens once the preview closed";
    auto *secondTab = qobject_cast<NewTemplatePage *>(logic().state().pages.value(2).data());
    ASSERT_NE(secondTab, nullptr);
    ASSERT_EQ(secondTab->record().title, QStringLiteral("Second"));
    // The tab opened last is also the one selected, so home is 0, "First" 1 and "Second" 2.
    ASSERT_EQ(logic().state().selectedIndex, 2);
    ASSERT_TRUE(waitFor([&] { return secondTab->logic().isLoaded() && secondTab->editorView()->isVisible(); }));
    ASSERT_EQ(BWOverlayService::instance()->topView(), nullptr);

    CustomTabView *strip = window->mainPage()->tabView();
    // A single click, sent through the window and checked without a wait. Had the alert left a
    // layer behind, the first click would be spent on closing it.
    clickInWindow(strip->cell(0));
    EXPECT_EQ(logic().state().selectedIndex, 0) << "the first click on a tab shows it";
    clickInWindow(strip->cell(2));
    ASSERT_EQ(logic().state().selectedIndex, 2);

    clickInWindow(printButton(secondTab));
    ASSERT_TRUE(waitFor([] { return topPage<PreviewTemplateSerialPage>() != nullptr; }));
    PreviewTemplateSerialPage *next = topPage<PreviewTemplateSerialPage>();
    EXPECT_EQ(next->util()->templateBean().title, QStringLiteral("Second")) << "the preview of the tab shown";
    ASSERT_TRUE(waitFor([&] { return next->util()->ready(); }));
    // Twenty jobs may be in the folder already. They are listed so that the one from "Second" is
    // told from them.
    const QStringList before = scheduler.captured(QStringLiteral("capture"));
    clickInWindow(next->content()->leftBar()->printButton());
    const std::optional<CapturedJob> job = waitForCapturedJobIn(captured, before);
    ASSERT_TRUE(job.has_value());
    // The printed dots are decoded as a code reader would, so the test judges what comes out on
    // paper and not what the preview shows.
    EXPECT_EQ(decodePrintedDots(rasterised(job->document, 1, 203, true)), std::optional<QString>(QStringLiteral("500")))
        << "the code of the shown label's first number";
    const auto lastRecord = [] {
        return sqliteCommand(QStringLiteral("SELECT title FROM record ORDER BY id DESC LIMIT 1")).trimmed();
    };
    // The first run left records as well, so the newest is read, and waited for as it may follow
    // the job.
    EXPECT_TRUE(waitFor([&] { return lastRecord() == QStringLiteral("Second"); })) << lastRecord().toStdString();
}

TEST_F(EditorTabTest, TheDemoLabelCopiesAndPastesWhole)
{
    TemplateBean record = label(150, 90);
    record.editJsonString = demoDocument();
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    CorvanaController &controller = tab->logic().controller();
    const int loaded = int(controller.nodes().size());
    ASSERT_EQ(loaded, 2);
    QWidget *canvas = tab->editorView()->labelCanvas()->canvas();
    canvas->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    // The number selected is asked for instead of assumed, and the paste has to add that many:
    // with both elements selected, 2 + 2 = 4.
    const int copied = int(controller.selection().size());
    ASSERT_GT(copied, 0);
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return controller.nodes().size() == loaded + copied; })) << controller.nodes().size();
    for (const CanvasNodePtr &node : controller.nodes()) {
        // An element of an unknown kind is kept as a placeholder and would be copied just the
        // same, so the count alone would not notice one.
        const auto *element = dynamic_cast<const LabelCanvasNode *>(node.get());
        ASSERT_NE(element, nullptr);
        EXPECT_NE(element->code(), NodeCode::Unknown) << "no element of the demo is a placeholder";
    }
}

TEST_F(EditorTabTest, AFontTheDocumentNamesAndThisComputerLacksIsOfferedAndFetched)
{
    FontRegistry::defaultFamily(); // brings in the font resource
    // A real font is served under another name: a font that cannot be loaded might not let the
    // dialog finish.
    QFile font(QStringLiteral(":/fonts/wqy-microhei.ttc"));
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    service.serveFile(QStringLiteral("/fonts/shelf.ttf"), font.readAll(), "font/ttf");
    const QString address = service.baseUrl() + QStringLiteral("/fonts/shelf.ttf");

    // A label with one text in a font this computer lacks, which the service serves.
    CorvanaController author(CorvanaSettings{.size = QSizeF(150, 90)});
    // The family's name is one no computer is expected to have, and the address is what makes the
    // font one that can be offered.
    auto text = std::make_shared<CvTextNode>(LvTextNode::Options{.text = QStringLiteral("Shelf 12")});
    text->setLvFontFamily(std::make_shared<LvFontFamily>(LvFontFamily::Fields{
        .fontFamily = QStringLiteral("Shelf Sans"), .fileName = QStringLiteral("shelf.ttf"), .downloadURL = address}));
    author.addAll({text}, false);
    TemplateBean record = label(150, 90);
    record.editJsonString = author.exportJson();

    // The fixture's `open` is not used, since nothing after this needs the tab itself; the dialog
    // is what is waited for.
    MainLogic::openTemplate(record);
    BWOverlayService &layer = *BWOverlayService::instance();
    ASSERT_TRUE(waitFor([&] { return layer.isShowing(DialogTag::missingFont); })) << "the missing font is offered";
    auto *dialog = layer.topView()->findChild<MissingFontDialog *>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->alert()->actionBar()->positiveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !layer.isShowing(DialogTag::missingFont); }))
        << "the dialog closes once the font is fetched";
    // One request: the dialog must not fetch the same font once for the offer and once more for
    // the text.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/fonts/shelf.ttf")).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(CacheHelper::getFontFilePath(address))) << "the font is kept";
}

TEST_F(EditorTabTest, TheNewCommandOpensTheLabelMadeInTheNewTemplateDialogInANewTab)
{
    CacheUtil::setUnit(UnitType::mm);
    NewTemplatePage *tab = open(label(100, 60));
    ASSERT_NE(tab, nullptr);
    const int before = int(logic().state().pages.size());
    TemplateCustomPage *dialog = newLabelDialog(*tab);
    ASSERT_NE(dialog, nullptr);
    dialog->util()->title()->setText(QStringLiteral("Crates"));
    QLineEdit *width = dialog->leftBar()->sizeCell()->widthInput()->textField()->lineEdit();
    // The number is typed and the field left, as a number in this dialog counts once its field
    // loses the focus.
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("80"));
    width->clearFocus();
    NewTemplatePage *created = create(*dialog);
    ASSERT_NE(created, nullptr);
    // The tab count from before the dialog is the new tab's index, so this says that the new tab
    // is the one selected.
    EXPECT_EQ(logic().state().selectedIndex, before);
    EXPECT_EQ(created->record().title, QStringLiteral("Crates"));
    EXPECT_DOUBLE_EQ(created->record().width, 80);
    EXPECT_TRUE(created->record().db_id.isEmpty()) << "a new label, not yet saved";
    // The dialog starts from what was made last, so the stored record has to be the new one and
    // not the template of the tab it was opened from.
    EXPECT_EQ(CacheUtil::getTemplate().title, QStringLiteral("Crates")) << "remembered for the next new label";
}

TEST_F(EditorTabTest, InInchesTheDefaultLabelIsExactlyItsSizeAndTheEditorFollowsAUnitChange)
{
    CacheUtil::setUnit(UnitType::inch);
    NewTemplatePage *first = open(label(100, 60));
    ASSERT_NE(first, nullptr);
    // The first new label offered is 100 by 100 mm, shown as 3.94 by 3.94 inch: created untouched.
    TemplateCustomPage *dialog = newLabelDialog(*first);
    ASSERT_NE(dialog, nullptr);
    // 100 / 25.4 = 3.937, shown with two decimals.
    ASSERT_EQ(dialog->leftBar()->sizeCell()->widthInput()->textField()->lineEdit()->text(), QStringLiteral("3.94"));
    NewTemplatePage *tab = create(*dialog);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitFor([&] { return tab->logic().isLoaded() && tab->editorView()->isVisible(); }));
    // Exactly 100 and not nearly so: reading the size back from the text would give 3.94 x 25.4 =
    // 100.076 mm. An untouched field must leave the stored size alone.
    EXPECT_EQ(tab->record().width, 100.0);
    EXPECT_EQ(tab->record().height, 100.0);
    CorvanaController &controller = tab->logic().controller();
    // 100 mm at three units each. The unit shown has no part in it.
    EXPECT_EQ(controller.labelSize(), QSizeF(300, 300));

    CorvanaView *editor = tab->editorView();
    const auto statusText = [editor] { return editor->findChild<QLabel *>(QStringLiteral("LabelSpecification"))->text(); };
    // The label settings panel's width box and the tool bar's X box: their value and unit.
    const auto boxOf = [editor](const char *panel, const char *name) {
        QWidget *parent = editor->findChild<QWidget *>(QLatin1String(panel));
        return parent ? parent->findChild<LabelNumberBox *>(QLatin1String(name)) : nullptr;
    };
    // The value and its unit are joined into one text, so a box that changed one and not the other
    // fails the comparison.
    const auto boxShows = [](LabelNumberBox *box) {
        return box->numberBox()->lineEdit()->text() + u' '
               + box->findChild<QLabel *>(QStringLiteral("unitText"))->text();
    };
    // A major tick of the ruler along the top reaches its outer edge; `at` is canvas units.
    const auto majorTickAt = [&controller, editor](double at) {
        // Looks at the painted ruler itself. The second pixel row from the top is reached by major
        // ticks alone, and one column on either side is allowed for rounding; a red part below 190
        // counts as a line against the lighter ground.
        const QImage image = editor->labelCanvas()->canvas()->grab().toImage();
        const int x = int(controller.transform().map(QPointF(at, 0)).x());
        for (int column = x - 1; column <= x + 1; ++column)
            if (qRed(image.pixel(column, 2)) < 190)
                return true;
        return false;
    };
    EXPECT_EQ(statusText(), QStringLiteral("Label specifications：3.94*3.94 in, 1 column"));
    EXPECT_EQ(boxShows(boxOf("LabelSettingsView", "widthBox")), QStringLiteral("3.94 inch"));
    EXPECT_EQ(boxShows(boxOf("TopTabsView", "xBox")), QStringLiteral("0.0 inch"));
    // One inch is 25.4 mm, at three units each 76.2. The other place, 90 units or 30 mm, has no
    // major tick while the ruler shows inches.
    EXPECT_TRUE(majorTickAt(76.2)) << "an inch";
    EXPECT_FALSE(majorTickAt(90));

    // The unit chosen in the title bar's menu reaches the open editor.
    QTest::mouseClick(qobject_cast<TitleBarButton *>(window->mainPage()->moreButton())->button(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return visibleWidget<TitleBarMoreDialog>() != nullptr; }));
    QTest::mouseClick(visibleWidget<TitleBarMoreDialog>()->unitRow(), Qt::LeftButton);
    // The unit list is a popup of its own that opens after the click, and it is looked up again
    // for the click on its row.
    ASSERT_TRUE(waitFor([] { return visibleWidget<AppUnitDialog>() != nullptr; }));
    QTest::mouseClick(visibleWidget<AppUnitDialog>()->rowOf(UnitType::mm), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return statusText() == QStringLiteral("Label specifications：100*100 mm, 1 column"); }))
        << statusText().toStdString();
    EXPECT_EQ(boxShows(boxOf("LabelSettingsView", "widthBox")), QStringLiteral("100.0 mm"));
    EXPECT_EQ(boxShows(boxOf("TopTabsView", "xBox")), QStringLiteral("0.0 mm"));
    EXPECT_TRUE(majorTickAt(90)) << "three centimetres";
    // The two places change roles: 90 units is now a whole centimetre and 76.2 is not. Checking
    // both keeps a ruler that draws ticks of either unit from passing.
    EXPECT_FALSE(majorTickAt(76.2));
    EXPECT_EQ(controller.labelSize(), QSizeF(300, 300)) << "only what is shown changed";
    // The first tab is hidden at this time, so it shows that the change reaches each editor and
    // not just the visible one.
    EXPECT_EQ(first->logic().controller().lengthUnit(), LengthUnit::mm) << "every open editor follows";
}

TEST_F(EditorTabTest, TheLabelSettingsCommandChangesTheTabsLabelAndKeepsItsIdentity)
{
    CacheUtil::setUnit(UnitType::mm);
    TemplateBean record = label(100, 60);
    record.db_id = QStringLiteral("7");
    record.id = QStringLiteral("cloud-7");
    NewTemplatePage *tab = open(record);
    ASSERT_NE(tab, nullptr);
    press(tab->editorView(), QStringLiteral("tbar_label_set"));
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    TemplateCustomPage *dialog = topPage<TemplateCustomPage>();
    TemplateCustomLeftBar *bar = dialog->leftBar();
    EXPECT_EQ(bar->sendButton()->options().text, QStringLiteral("Sure"));
    EXPECT_EQ(dialog->util()->title()->text(), QStringLiteral("Shelf"));
    // The dialog shows the size without decimals, where the panel in the editor writes "100.0".
    EXPECT_EQ(bar->sizeCell()->widthInput()->textField()->lineEdit()->text(), QStringLiteral("100"));

    // Cancelled: nothing changes.
    QTest::mouseClick(dialog->titleBar()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() == nullptr; }));
    // The dialog works on values of its own, which are given to the tab by the confirm button;
    // closing it must leave no trace.
    EXPECT_TRUE(tab->logic().isOld());

    press(tab->editorView(), QStringLiteral("tbar_label_set"));
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    // The dialog is made anew each time, so the pointers from the first opening are replaced and
    // not used again.
    dialog = topPage<TemplateCustomPage>();
    bar = dialog->leftBar();
    dialog->util()->title()->setText(QStringLiteral("Round shelf"));
    // The second choice is the circle. The fields for width and height give way to one for the
    // diameter, which is the one typed into below.
    QTest::mouseClick(bar->shapeCell()->choice(1), Qt::LeftButton);
    const auto type = [](TemplateCustomNumberInput *input, const QString &text) {
        QLineEdit *line = input->textField()->lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
        line->clearFocus();
    };
    type(bar->sizeCell()->diameterInput(), QStringLiteral("50"));
    type(bar->columnsInput(), QStringLiteral("2"));
    // Eight hexadecimal digits with the opacity first: "ff" is opaque and "ffe8a8" the colour, the
    // same number the controller holds further down.
    dialog->util()->setColor(QStringLiteral("ffffe8a8"));
    QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() == nullptr; }));

    const TemplateBean &written = tab->record();
    EXPECT_EQ(written.title, QStringLiteral("Round shelf"));
    EXPECT_EQ(written.type, 1);
    EXPECT_EQ(written.shape, QStringLiteral("CIRCLE"));
    // A circle has one measure, and both sides of the record take it.
    EXPECT_DOUBLE_EQ(written.width, 50);
    EXPECT_DOUBLE_EQ(written.height, 50);
    EXPECT_EQ(written.column_count, 2);
    EXPECT_EQ(written.background_color, QStringLiteral("ffffe8a8"));
    EXPECT_EQ(written.db_id, QStringLiteral("7")) << "the row stays the record's";
    EXPECT_EQ(written.id, QStringLiteral("cloud-7"));
    CorvanaController &controller = tab->logic().controller();
    EXPECT_TRUE(controller.circular());
    EXPECT_EQ(controller.columnCount(), 2);
    EXPECT_EQ(controller.backgroundColor(), 0xffffe8a8u);
    // A small tolerance, as the diameter passes through label units on its way and comes back as
    // millimetres.
    EXPECT_NEAR(CvUtils::toMM(controller.labelSize().width(), controller), 50, 0.01);
    EXPECT_TRUE(titles().contains(QStringLiteral("Round shelf"))) << "the tab strip shows the new title";
    // The new-label dialog remembers its last label for the next time; the same dialog used for
    // settings must not, or an old label's size would be offered for a new one.
    EXPECT_FALSE(CacheHelper::getObject(CacheKeys::KEY_TEMPLATE).has_value()) << "label settings store nothing";
}

// A tab is changed exactly when a save would write something else than its last save (or its
// opening): each label setting counts, alone and after an element edit the question was asked
// about, until the tab is saved; the file then holds the setting and the element.
TEST_F(EditorTabTest, EveryLabelSettingCountsUntilTheTabIsSavedAndTheFileHoldsIt)
{
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    const QString backdrop = writePicture(QStringLiteral("backdrop.png"), QSize(8, 8), Qt::blue);
    const struct
    {
        const char *name;
        bool opensWithPicture;
        // Each row changes one setting through the editor and then judges the saved file. `change`
        // returns false when its control was not found or did not act, and `saved` sees both the
        // record and the decoded document, as some settings are kept in both.
        std::function<bool(NewTemplatePage &)> change;
        std::function<bool(const TemplateBean &, const Json &)> saved;
    } rows[] = {
        {"size", false, [](NewTemplatePage &tab) -> bool { return typeLabelSetting(tab, "widthBox", QStringLiteral("80")); },
         [](const TemplateBean &file, const Json &) { return qFuzzyCompare(file.width, 80.0); }},
        {"shape", false,
         [](NewTemplatePage &tab) -> bool {
             auto *circle = tab.editorView()->findChild<FluentRadioButton *>(QStringLiteral("circleRadio"));
             if (!circle || !waitFor([&] { return circle->isVisible(); }))
                 return false;
             QTest::mouseClick(circle, Qt::LeftButton);
             return tab.logic().controller().circular();
         },
         [](const TemplateBean &file, const Json &document) { return file.type == 1 && document.at("schema").at("circular") == true; }},
        {"colour", false,
         [](NewTemplatePage &tab) -> bool {
             press(tab.editorView(), QStringLiteral("backgroundColourButton"));
             LabelColorPicker *colours = nullptr;
             if (!waitFor([&] { return (colours = visibleWidget<LabelColorPicker>()) != nullptr; }))
                 return false;
             // The picker's first number box is the red part. The label starts white, "ffffffff",
             // so with red at 0 it becomes "ff00ffff", the value expected in the file.
             auto *red = colours->findChildren<LabelNumberBox *>().value(0);
             if (!red)
                 return false;
             QLineEdit *line = red->numberBox()->lineEdit();
             QTest::mouseClick(line, Qt::LeftButton);
             line->selectAll();
             QTest::keyClicks(line, QStringLiteral("0"));
             QTest::keyClick(line, Qt::Key_Return);
             // A press beside the picker closes it.
             QTest::mouseClick(visibleWidget<FlyoutLayer>(), Qt::LeftButton, {}, QPoint(2, 2));
             return waitFor([] { return visibleWidget<LabelColorPicker>() == nullptr; });
         },
         [](const TemplateBean &file, const Json &) { return file.background_color == QStringLiteral("ff00ffff"); }},
        {"background image added", false,
         [this](NewTemplatePage &tab) -> bool {
             // The picker belongs to the fixture, so this entry captures it; the bytes in the
             // record show that the picture has arrived.
             picker.answers = {writePicture(QStringLiteral("picked.png"), QSize(8, 8), Qt::red)};
             press(tab.editorView(), QStringLiteral("backgroundImageButton"));
             return waitFor([&] { return !tab.record().backgroundData.isEmpty(); });
         },
         [](const TemplateBean &file, const Json &document) {
             return !file.backgroundData.isEmpty() && document.at("schema").at("background_image").is_object();
         }},
        {"background image removed", true,
         [](NewTemplatePage &tab) -> bool {
             press(tab.editorView(), QStringLiteral("removeBackgroundImageButton"));
             return !tab.logic().controller().backgroundImage();
         },
         [](const TemplateBean &file, const Json &document) {
             return file.background.isEmpty() && file.backgroundData.isEmpty() && document.at("schema").at("background_image").is_null();
         }},
        {"rotation", false,
         [](NewTemplatePage &tab) -> bool {
             press(tab.editorView(), QStringLiteral("tbar_label_rotate"));
             return tab.logic().controller().quarterTurns() == 1;
         },
         [](const TemplateBean &file, const Json &document) {
             // One quarter turn swaps the sides, so the 100 by 60 mm label is stored as 60 by 100.
             return document.at("schema").at("quarter_turns") == 1 && qFuzzyCompare(file.width, 60.0) && qFuzzyCompare(file.height, 100.0);
         }},
        {"title", false,
         [](NewTemplatePage &tab) -> bool {
             press(tab.editorView(), QStringLiteral("tbar_label_set"));
             if (!waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }))
                 return false;
             TemplateCustomPage *dialog = topPage<TemplateCustomPage>();
             // The new title is made from the tab's own, so it differs between the two rounds of
             // this row and their files do not meet.
             dialog->util()->title()->setText(QStringLiteral("Renamed ") + tab.record().title);
             QTest::mouseClick(dialog->leftBar()->sendButton(), Qt::LeftButton);
             return waitFor([] { return topPage<TemplateCustomPage>() == nullptr; });
         },
         [](const TemplateBean &file, const Json &) { return file.title.startsWith(QStringLiteral("Renamed ")); }},
        {"columns", false, [](NewTemplatePage &tab) -> bool { return typeColumnCount(tab, QStringLiteral("2")); },
         [](const TemplateBean &file, const Json &) { return file.column_count == 2; }},
    };
    for (const auto &row : rows) {
        // Each of the eight settings runs twice, with an unsaved element first and without one.
        // The first way shows that a cancelled close does not leave the tab thinking that its
        // changes were dealt with.
        for (const bool afterEdit : {true, false}) {
            const QString title = QString::fromLatin1(row.name) + (afterEdit ? QStringLiteral(" edited") : QStringLiteral(" alone"));
            SCOPED_TRACE(title.toStdString());
            TemplateBean record = label(100, 60);
            record.title = title;
            if (row.opensWithPicture)
                record.background = backdrop;
            // Guarded, as the tab is closed within the round and its deletion is what the end of
            // the round waits for.
            QPointer<NewTemplatePage> tab = open(record);
            ASSERT_NE(tab, nullptr);
            if (afterEdit) {
                ASSERT_TRUE(addText(*tab));
                clickTabClose();
                expectQuestionAndKeepTheTab();
                // The cancelled close kept the new text selected; the label's own settings show
                // without a selection.
                tab->logic().controller().setSelection({});
            }
            ASSERT_TRUE(waitFor([&] {
                auto *settings = tab->editorView()->findChild<QWidget *>(QStringLiteral("LabelSettingsView"));
                return settings && settings->isVisible();
            })) << "nothing selected: the label settings panel shows";
            ASSERT_TRUE(row.change(*tab));
            // The setting alone has to make the label changed. In the round with an element edit
            // it is changed already, so the round without one is the stricter of the two here.
            EXPECT_FALSE(tab->logic().isOld());
            clickTabClose();
            expectQuestionAndKeepTheTab();

            press(tab->editorView(), QStringLiteral("tbar_save"));
            ASSERT_TRUE(waitFor([&] { return tab->logic().isOld(); })) << "saved";
            // Copied before the tab closes, since its state goes with it.
            const QString file = tab->state().filePath;
            clickTabClose();
            ASSERT_TRUE(waitFor([&] { return tab.isNull(); })) << "a saved tab closes without a question";
            EXPECT_EQ(BWOverlayService::instance()->topView(), nullptr);

            const std::optional<TemplateBean> written = TemplateFile::read(file);
            ASSERT_TRUE(written && written->editJsonString);
            const std::optional<Json> document = jsontext::decode(*written->editJsonString);
            ASSERT_TRUE(document);
            EXPECT_TRUE(row.saved(*written, *document)) << written->editJsonString->toStdString();
            // One element if the text was added and none otherwise: a save of the settings must
            // not leave the element out.
            EXPECT_EQ(document->at("templates").size(), afterEdit ? 1u : 0u) << "the element edit is saved too";
        }
    }
}

// The close question names what each button does, in every language of the program: "Save" saves
// and closes, "Don't save" closes without writing anything, and the question's X keeps the tab.
TEST_F(EditorTabTest, TheCloseQuestionSaysWhatEachButtonDoesInEveryLanguage)
{
    const struct
    {
        const char *language;
        const char *save;
        const char *dontSave;
    } languages[] = {
        {"en_US", "Save", "Don't save"},
        {"zh_CN", "保存", "不保存"},
        {"zh_TW", "儲存", "不儲存"},
    };
    {
        // The language is process-wide. The guard sits in an inner block so that the language is
        // back before the second half of the test, and also after a failed assertion.
        const auto backToEnglish = qScopeGuard([] {
            CacheUtil::setLanguage({});
            AppTranslation::takeLocale(LocaleUtil::updateLocal());
        });
        for (const auto &language : languages) {
            SCOPED_TRACE(language.language);
            ASSERT_TRUE(CacheUtil::setLanguage(QString::fromLatin1(language.language)));
            // The choice is stored first and then turned into the locale the texts are taken from;
            // storing alone would leave the buttons in the old language.
            AppTranslation::takeLocale(LocaleUtil::updateLocal());
            const QStringList rowsBefore = rows();
            TemplateBean record = label(100, 60);
            record.title = QStringLiteral("Unsaved ") + QString::fromLatin1(language.language);
            QPointer<NewTemplatePage> tab = open(record);
            ASSERT_NE(tab, nullptr);
            ASSERT_TRUE(addText(*tab));
            clickTabClose();
            BWAlertDialog *alert = waitForAlert();
            ASSERT_NE(alert, nullptr);
            // The expected texts are literals and not lookups. Taking them from the same table
            // would hide a missing or wrong entry.
            EXPECT_EQ(alert->actionBar()->positiveButton()->options().text, QString::fromUtf8(language.save));
            EXPECT_EQ(alert->actionBar()->negativeButton()->options().text, QString::fromUtf8(language.dontSave));
            clickNegative();
            EXPECT_TRUE(waitFor([&] { return tab.isNull(); })) << "closed without saving";
            EXPECT_EQ(rows(), rowsBefore) << "nothing written";
        }
    }
    // The table that no language choice shows holds the text as well.
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("generic_dont_save"), QStringLiteral("ru_RU")),
              QStringLiteral("Не сохранять"));

    const QStringList rowsBefore = rows();
    TemplateBean record = label(100, 60);
    record.title = QStringLiteral("Kept");
    QPointer<NewTemplatePage> tab = open(record);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(addText(*tab));
    clickTabClose();
    expectQuestionAndKeepTheTab();
    // The X writes nothing, and a second close asks again. That the question comes back shows that
    // the first one did not settle it.
    EXPECT_EQ(rows(), rowsBefore);
    clickTabClose();
    clickPositive();
    EXPECT_TRUE(waitFor([&] { return tab.isNull(); })) << "saved, then closed";
    EXPECT_TRUE(waitFor([] { return rows().contains(QStringLiteral("Kept|Kept.vqz")); })) << rows().join(u' ').toStdString();
}

// A named pipe picked as a picture is no picture: it is refused at once, said so, and nothing
// waits for a writer that never comes.
TEST_F(EditorTabTest, ANamedPipePickedAsAPictureIsRefusedWithoutWaiting)
{
    NewTemplatePage *tab = open(label(100, 60));
    ASSERT_NE(tab, nullptr);
    const CorvanaController &controller = tab->logic().controller();
    const QString pipe = files.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading waits until someone opens it for writing, which nobody does here.
    // If the program tried, the test would hang and not fail, so the kind of file has to be looked
    // at before it is opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const char *button : {"ic_edit_tab_img", "backgroundImageButton"}) {
        SCOPED_TRACE(button);
        toasts.shown.clear();
        picker.answers = {pipe};
        press(tab->editorView(), QString::fromLatin1(button));
        EXPECT_TRUE(waitFor([&] { return toasts.shown.contains(translate("failure_image")); })) << toasts.shown.join(u' ').toStdString();
        // Neither button may leave anything behind: no element waiting to be placed and no
        // background on the label.
        EXPECT_FALSE(controller.willNewNodeInfo().has_value());
        EXPECT_EQ(controller.backgroundImage(), nullptr);
    }
}
