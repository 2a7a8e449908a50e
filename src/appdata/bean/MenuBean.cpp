/*
 * Builds the fixed entries of the choice menus as new lists on each call.
 */
#include "MenuBean.h"

#include "AppHost.h"

QList<MenuBean> MenuBean::languageMenu()
{
    // Each language is named in its own script and not translated, so a user can find it whatever
    // language is active.
    return {{{}, QStringLiteral("中文（简体）"), QStringLiteral("zh_CN")},
            {{}, QStringLiteral("中文（繁體）"), QStringLiteral("zh_TW")},
            {{}, QStringLiteral("English"), QStringLiteral("en_US")}};
}

QList<MenuBean> MenuBean::genderMenu()
{
    // The captions are translated during the call, so a list kept across a change of language
    // still shows the old texts; call again to get new ones.
    return {{{}, AppHost::tr(QStringLiteral("mine_gender_male")), QStringLiteral("MALE")},
            {{}, AppHost::tr(QStringLiteral("mine_gender_female")), QStringLiteral("FEMALE")},
            {{}, AppHost::tr(QStringLiteral("mine_gender_secret")), QStringLiteral("UNKNOWN")}};
}

QList<MenuBean> MenuBean::templateShapeMenu()
{
    return {{{}, AppHost::tr(QStringLiteral("generic_rectangle")), QStringLiteral("RECTANGLE")},
            {{}, AppHost::tr(QStringLiteral("generic_circle")), QStringLiteral("CIRCLE")},
            {{}, AppHost::tr(QStringLiteral("generic_customize")), QStringLiteral("3")}};
}

QList<MenuBean> MenuBean::feedbackKindMenu()
{
    return {{QStringLiteral("feedback_suggest"), QStringLiteral("hint_recommendations"), QStringLiteral("SUGGESTION")},
            {QStringLiteral("feedback_bug"), QStringLiteral("hint_found_bugs"), QStringLiteral("BUG")},
            {QStringLiteral("feedback_function"), QStringLiteral("hint_desired_function"), QStringLiteral("FEATURE")},
            {QStringLiteral("feedback_other"), QStringLiteral("hint_other_problems"), QStringLiteral("OTHER")}};
}
