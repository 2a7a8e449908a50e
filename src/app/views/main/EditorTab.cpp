/*
 * Takes the template record over by moving it into the tab.
 */
#include "EditorTab.h"

EditorTab::EditorTab(TemplateBean record, QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
{
}
