#pragma once
// The empty or loading state of a template list: the empty-data picture (the empty-search picture
// for a search) and a text, "No classification yet~" unless told otherwise.

#include "design/BWEmptyPage.h"

#include <optional>

class SceneEmptyPage : public BWEmptyPage
{
    Q_OBJECT

public:
    // `text` is shown as it is (already translated).
    explicit SceneEmptyPage(std::optional<QString> text = {}, bool search = false, QWidget *parent = nullptr);
};
