// The upload queue of TemplateUtil: the list of waiting templates and the run that works it off.
#include "TemplateUtil.h"

#include "AppEvents.h"
#include "CacheDBUtil.h"
#include "EventBus.h"
#include "SystemReachability.h"
#include "UserUtil.h"


#include <algorithm>

namespace {

// A record being uploaded stays in templates as well as in inFlight until finishAttempt takes it
// out of both, so a list that is replaced during an upload still leads back to the same record.
struct UploadQueue
{
    QList<std::shared_ptr<TemplateBean>> templates;
    std::shared_ptr<TemplateBean> inFlight;
    // Stays true between two attempts too, while the next step waits in the event loop, so that
    // saveData cannot start a second run beside the first.
    bool busy = false;
    bool online = false;
    // The context of the subscriptions and of the attempt in flight: its end drops their answers.
    std::unique_ptr<QObject> owner;
    std::unique_ptr<ReachabilitySource> reachability;
    EventSubscription loginSubscription;
};

UploadQueue &queue()
{
    static UploadQueue state;
    return state;
}

void runStep();

// A failed record is tried once more after all others; after its second failure in the run it
// waits for the next run with its error count raised.
void finishAttempt(const std::shared_ptr<TemplateBean> &record, bool uploaded)
{
    UploadQueue &state = queue();
    state.inFlight.reset();
    // Compares the shared pointers, not the contents, so only this very record leaves the list.
    state.templates.removeAll(record);
    // With A and B waiting and A failing, the list becomes B, A. If A fails again, its error count
    // rises by one in the record and its row, and A leaves the list.
    if (!uploaded) {
        record->db_saveNet = 0;
        if (record->saveNetAgain) {
            record->db_saveNetErrorTimes += 1;
            if (const std::optional<qint64> rowId = record->rowId())
                CacheDBUtil::updateTemplate(*rowId, {.saveNet = 0, .saveNetErrorTimes = record->db_saveNetErrorTimes});
        } else {
            record->saveNetAgain = true;
            state.templates.append(record);
        }
    }
    // The next step goes through the event loop because an attempt may answer at once, as for a
    // record already marked 2. Direct calls would nest one step inside another for as long as the
    // list lasts.
    if (state.owner)
        QMetaObject::invokeMethod(state.owner.get(), &runStep, Qt::QueuedConnection);
    else
        state.busy = false;
}

void runStep()
{
    UploadQueue &state = queue();
    // Checked before each template, so a sign-out or a lost connection stops the run between two
    // uploads. The remaining templates stay in the list for the next saveData.
    if (!UserUtil::isLogin() || state.templates.isEmpty() || !state.online || !state.owner) {
        state.busy = false;
        return;
    }
    state.busy = true;
    const std::shared_ptr<TemplateBean> record = state.templates.first();
    state.inFlight = record;
    TemplateUtil::saveToNetData(record, state.owner.get(), [record](bool uploaded) { finishAttempt(record, uploaded); });
}

void reachabilityChanged(bool connected)
{
    UploadQueue &state = queue();
    state.online = connected;
    if (connected)
        TemplateUtil::saveData();
}

} // namespace

void TemplateUtil::init(std::unique_ptr<ReachabilitySource> reachability)
{
    // A second init would otherwise leave the earlier subscriptions and list in place.
    dispose();
    UploadQueue &state = queue();
    state.owner = std::make_unique<QObject>();
    state.reachability = reachability ? std::move(reachability) : std::make_unique<SystemReachability>();
    QObject::connect(state.reachability.get(), &ReachabilitySource::reachabilityChanged, state.owner.get(), &reachabilityChanged);
    state.loginSubscription = eventBus().on<TemplateUtilLoginEvent>(state.owner.get(), [](const TemplateUtilLoginEvent &) { loadData(); });
    QMetaObject::invokeMethod(state.owner.get(), &TemplateUtil::loadData, Qt::QueuedConnection);
    // Started last, so that the connection above already exists when the source first reports.
    state.reachability->start();
}

void TemplateUtil::dispose()
{
    UploadQueue &state = queue();
    state.loginSubscription.cancel();
    state.reachability.reset();
    state.owner.reset();
    state.templates.clear();
    state.inFlight.reset();
    // Cleared by hand, as the answer that would have led to the end of the run is dropped along
    // with the owner.
    state.busy = false;
    state.online = false;
}

void TemplateUtil::loadData()
{
    if (!UserUtil::isLogin())
        return;
    UploadQueue &state = queue();
    const QList<TemplateBean> waiting = CacheDBUtil::querySaveNetTemplates();
    QList<std::shared_ptr<TemplateBean>> loaded;
    // The template in flight stays in front under its own record: reloaded, it would go up twice.
    if (state.inFlight)
        loaded.append(state.inFlight);
    for (const TemplateBean &record : waiting) {
        if (!state.inFlight || record.db_id != state.inFlight->db_id)
            loaded.append(std::make_shared<TemplateBean>(record));
    }
    state.templates = loaded;
    saveData();
}

void TemplateUtil::saveData()
{
    if (!queue().busy)
        runStep();
}

QList<TemplateBean> TemplateUtil::templates()
{
    QList<TemplateBean> records;
    for (const std::shared_ptr<TemplateBean> &record : std::as_const(queue().templates))
        records.append(*record);
    return records;
}

bool TemplateUtil::isWaiting(const QString &db_id)
{
    const QList<std::shared_ptr<TemplateBean>> &waiting = queue().templates;
    // Records without a row have an empty db_id, and two of them would otherwise count as the same
    // template.
    return !db_id.isEmpty() &&
           std::any_of(waiting.begin(), waiting.end(), [&db_id](const std::shared_ptr<TemplateBean> &record) { return record->db_id == db_id; });
}

bool TemplateUtil::isBusy()
{
    return queue().busy;
}

bool TemplateUtil::isOnline()
{
    return queue().online;
}
