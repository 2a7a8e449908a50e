#pragma once
// The upload queue and the template copies against the fake service: real ".vqz" files and rows
// in a temporary database, a reachability source the test drives, and what the events carried.

#include "NetServiceFixture.h"

#include "AppEvents.h"
#include "TemplateBean.h"
#include "TestReachability.h"

#include <QObject>
#include <QStringList>

#include <functional>

class TemplateUtilTest : public NetServiceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A template saved while signed out: its file (cover and document included) and its row
    // with "saveNet" 0. The row id.
    qint64 saveWaiting(const QString &title, const std::function<void(TemplateBean &)> &adjust = {});
    // Starts the queue with a source the test drives (it has reported nothing yet).
    TestReachability *startQueue();
    // Runs one operation with a true or false answer to its end.
    bool finished(const std::function<void(std::function<void(bool)>)> &start);
    // Uploads and template requests in order: "file:<name>" for each stored file, "modify:<title>",
    // "copy:<id>".
    QStringList uploadLog() const;
    Json modifyBody(qsizetype index) const;
    QString storedAddress() const;

    QObject listener;
    QList<TemplateBean> uploadedEvents;
    int netRefreshEvents = 0;
    int localRefreshEvents = 0;
    QStringList eventOrder; // of the two events of an upload
};
