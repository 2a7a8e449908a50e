#include "NewTemplatePage.h"

#include "TimeUtil.h"
#include "config/CorvanaConfig.h"
#include "views/CorvanaView.h"

#include <QVBoxLayout>

NewTemplatePage::NewTemplatePage(TemplateBean record, QWidget *parent)
    : EditorTab(std::move(record), parent)
    , _tagKey(QString::number(TimeUtil::now_timestamp()))
    , _state(std::make_unique<NewTemplateState>(this->record()))
{
    _logic = new NewTemplateLogic(*_state, this);
    _config = std::make_unique<CorvanaConfig>(_state->buttonDelegate, _state->nodeDelegate);
    _view = new CorvanaView(*_state->controller, *_config, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
    // The keyboard the tab is given, when it shows, is its editor's.
    setFocusProxy(_view);
}

NewTemplatePage::~NewTemplatePage()
{
    // The view works on the controller and the configuration until it goes: it goes first.
    delete _view.data();
    delete _logic.data();
}

void NewTemplatePage::onSave(Answer answer)
{
    _logic->onSave(std::move(answer));
}
