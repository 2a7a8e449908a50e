#pragma once
// One plain file-name component taken from outside text, and its place inside a folder. A name is
// refused when it, or its percent-decoded form, is empty, "." or "..", holds a separator ("/" or
// "\"), a drive or stream colon, or a control character; a refused name reads no file anywhere.

#include <QString>

#include <optional>

class SafeFileName
{
public:
    // The name unchanged when it is one safe component; empty otherwise.
    static QString component(const QString &name);
    // `folder` + "/" + the name, when the name is safe and the joined path stays inside the folder.
    // An empty folder counts as empty text, so the path then begins with "/".
    static std::optional<QString> join(const QString &folder, const QString &name);
};
