/*
 * Ties every setting to the fixed text it is filed under, grouped by the store that holds it. That
 * text is what reaches the disk: renaming a constant changes nothing stored, while altering its
 * text leaves the old value behind unread, and the setting then behaves as if it had never been
 * stored. Two equal texts within one store would overwrite each other's value.
 */
#pragma once
// The names of every setting, as stored. Only the stores (CacheUtil, CachedLists) use them.

namespace CacheKeys {

// Preferences store
inline constexpr const char KEY_TOKEN[] = "KEY_TOKEN"; // kept in the credential store, never in the file
inline constexpr const char KEY_GUEST_ID[] = "KEY_GUEST_ID";
inline constexpr const char KEY_LOGIN_USER[] = "KEY_LOGIN_USER";
inline constexpr const char KEY_LOGIN_TYPE_NAME[] = "KEY_LOGIN_TYPE_NAME";
inline constexpr const char KEY_PHONE_COUNTRY_CODE[] = "KEY_PHONE_COUNTRY_CODE";
inline constexpr const char KEY_HOST[] = "KEY_HOST";
inline constexpr const char KEY_LANGUAGE[] = "KEY_LANGUAGE";
inline constexpr const char KEY_UPDATE_VERSION_DAY[] = "KEY_UPDATE_VERSION_DAY";
// Day and number with a hyphen between them, such as 20240131-07; getTemplateName removes the
// hyphen only from what it returns.
inline constexpr const char KEY_TEMPLATE_NAME[] = "KEY_TEMPLATE_NAME";
inline constexpr const char KEY_SCENE_FIRST[] = "KEY_SCENE_FIRST";
inline constexpr const char KEY_FIRST[] = "KEY_FIRST";
inline constexpr const char KEY_DELETE_STORAGE[] = "KEY_DELETE_STORAGE";
inline constexpr const char KEY_NEW_TEMPLATE_NAME[] = "KEY_NEW_TEMPLATE_NAME";
// Stored as a number; getUnit accepts 0 and 1 alone.
inline constexpr const char KEY_UNIT[] = "KEY_UNIT";
inline constexpr const char KEY_USER_DATA[] = "KEY_USER_DATA";
inline constexpr const char KEY_TEMPLATE[] = "KEY_TEMPLATE";
inline constexpr const char KEY_SCENE_FIRST_TEMPLATES[] = "KEY_SCENE_FIRST_TEMPLATES";
inline constexpr const char KEY_HOME_AD[] = "KEY_HOME_AD";

// Second store
inline constexpr const char KEY_FONT_GROUPS[] = "KEY_FONT_GROUPS";
inline constexpr const char KEY_SYMBOLS_SHAPES[] = "KEY_SYMBOLS_SHAPES";
inline constexpr const char KEY_SYMBOLS_ICONS[] = "KEY_SYMBOLS_ICONS";
inline constexpr const char KEY_TEMPLATE_ICONS[] = "KEY_TEMPLATE_ICONS";
inline constexpr const char KEY_DEVICE_CONFIG[] = "KEY_DEVICE_CONFIG";
inline constexpr const char KEY_CLASSIFICATION_STRUCTURES[] = "KEY_CLASSIFICATION_STRUCTURES";
inline constexpr const char KEY_TEMPLATE_CUSTOM[] = "KEY_TEMPLATE_CUSTOM";
// A single JSON object, unlike the lists under the other keys of this store.
inline constexpr const char KEY_COURSE_MINE[] = "KEY_COURSE_MINE";

} // namespace CacheKeys
