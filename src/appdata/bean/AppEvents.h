#pragma once
// The events of the application-wide bus. Most carry nothing: the event's type is the message.

#include "TemplateBean.h"

#include <QString>

struct UserChangeEvent {};
struct TemplateUtilLoginEvent {};
struct UserProfileRefreshEvent {};
struct UserSetUpdateEvent {};
struct MainTabMineRedChangeEvent {};
struct LanguageChangeEvent {};
struct UnitChangeEvent {};
struct TemplateLocalRefreshEvent {};
struct TemplateNetRefreshEvent {};
struct TemplateLocalDeleteEvent {};
struct TemplateNetDeleteEvent {};
struct FeedbackRefreshEvent {};
struct FeedbackDeleteEvent {};
struct SearchBarRefreshFeedbackEvent {};
struct SearchBarSearchSceneEvent {};
struct CurrentPrinterChange {};
// The printer list was rebuilt from the print system's answer.
struct PrinterListChange {};
struct PrintRecordRefreshEvent {};
struct PrintingChangeEvent {};
struct PrintCancelEvent {};
struct DealImagesChangeEvent {};
struct DealImagesCancelEvent {};
// The user confirmed quitting: the window closes next.
struct AppExitEvent {};

// The upload queue has uploaded a local template: its record as the upload left it (its row id, its
// new cloud id, its visibility and its upload state).
struct TemplateUtilLocalRefreshEvent
{
    TemplateBean templateRecord;
};

struct SearchBarGridTemplateLocalEvent
{
    QString pageType;
    bool grid = false;
};

struct SearchBarGridTemplateNetEvent
{
    QString pageType;
    bool grid = false;
};

struct SearchBarRefreshTemplateLocalEvent
{
    QString pageType;
};

struct SearchBarRefreshTemplateNetEvent
{
    QString pageType;
};

struct SearchBarGridSceneEvent
{
    bool grid = false;
};

struct SearchBarRefreshSceneEvent
{
    QString classificationId;
};
