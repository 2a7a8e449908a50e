/*
 * Holds the emoji on offer as literal text and hands them out as lists of strings. The categories
 * are built once, on the first call, by cutting space-separated literals into symbols; each
 * category pairs an icon with its symbols. The skin tone forms are not stored but derived on
 * request: a second literal names the symbols that have them, and a symbol found there gets a
 * modifier added to its base character. The spelling of a symbol, variation selector included,
 * therefore has to be the same in both literals.
 */
#include "EmojiCatalog.h"

// Generated once from the emoji lists; a symbol whose default is text carries U+FE0F so that it is
// drawn as an emoji.
namespace {

// Cuts a literal at its spaces and not by character, because one symbol can consist of several
// code points: a keycap is a digit, U+FE0F and U+20E3, a flag is a pair of regional indicators,
// and the rainbow flag joins two emoji with U+200D. The text must end in a null character, as a
// string literal does, since no length is passed.
QStringList split(const char16_t *text)
{
    // The lines of a block are joined by the compiler into one literal, so each ends with a space;
    // without it, the last symbol of a line and the first of the next would become one entry. The
    // space after the very last symbol would yield an empty entry, which SkipEmptyParts drops.
    return QString::fromUtf16(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The icon for recent symbols stands apart from categories(), which has no entry for them. A
// caller that shows such a tab has to add it and supply its symbols itself.
QString EmojiCatalog::recentIcon()
{
    // U+FE0E asks for the text form of the character, so a font that has one draws it as a plain
    // glyph in the text colour and not as a coloured emoji. The category icons below end in the
    // same selector.
    return QString::fromUtf16(u"\u25f7\ufe0e");
}

// The reference stays valid until the program ends, so callers may keep it or pointers into the
// list. An entry is a string and not a single character: U+1F600 already takes two QChars, a
// keycap three, a flag of two regional indicators four and the rainbow flag six. Code that
// shortens, compares or deletes a symbol must treat the whole string as one unit.
const QList<EmojiCategory> &EmojiCatalog::categories()
{
    // A static local is initialised on the first call, and the language makes that safe when
    // several threads arrive together. In an entry the icon comes first and the symbols second.
    // The selector is what sets the two apart when they share a character: U+2708 with U+FE0E is
    // the icon of the fifth category, while U+2708 with U+FE0F is one of its symbols. Dropping or
    // swapping a selector here changes how the entry is drawn.
    static const QList<EmojiCategory> list = {
        {QString::fromUtf16(u"\u263a\ufe0e"),
         split(u"\U0001f600 \U0001f603 \U0001f604 \U0001f601 \U0001f606 "
              u"\U0001f605 \U0001f923 \U0001f602 \U0001f642 \U0001f643 "
              u"\U0001f609 \U0001f60a \U0001f607 \U0001f970 \U0001f60d "
              u"\U0001f929 \U0001f618 \U0001f617 \U0001f61a \U0001f619 "
              u"\U0001f60b \U0001f61b \U0001f61c \U0001f92a \U0001f61d "
              u"\U0001f911 \U0001f917 \U0001f92d \U0001f92b \U0001f914 "
              u"\U0001f910 \U0001f928 \U0001f610 \U0001f611 \U0001f636 "
              u"\U0001f60f \U0001f612 \U0001f644 \U0001f62c \U0001f60c "
              u"\U0001f614 \U0001f62a \U0001f924 \U0001f634 \U0001f637 "
              u"\U0001f912 \U0001f915 \U0001f922 \U0001f92e \U0001f975 "
              u"\U0001f976 \U0001f635 \U0001f92f \U0001f920 \U0001f973 "
              u"\U0001f60e \U0001f913 \U0001f9d0 \U0001f615 \U0001f61f "
              u"\U0001f641 \U0001f62e \U0001f62f \U0001f632 \U0001f633 "
              u"\U0001f97a \U0001f626 \U0001f627 \U0001f628 \U0001f630 "
              u"\U0001f625 \U0001f622 \U0001f62d \U0001f631 \U0001f616 "
              u"\U0001f623 \U0001f61e \U0001f613 \U0001f629 \U0001f62b "
              u"\U0001f971 \U0001f624 \U0001f621 \U0001f620 \U0001f92c "
              u"\U0001f44d \U0001f44e \U0001f44c \u270c\ufe0f \U0001f91e "
              u"\U0001f91f \U0001f918 \U0001f919 \U0001f448 \U0001f449 "
              u"\U0001f446 \U0001f447 \u261d\ufe0f \u270b \U0001f91a "
              u"\U0001f590 \U0001f596 \U0001f44b \U0001f44f \U0001f64c "
              u"\U0001f450 \U0001f932 \U0001f64f \u270d\ufe0f \U0001f4aa "
              u"\U0001f476 \U0001f466 \U0001f467 \U0001f468 \U0001f469 "
              u"\U0001f474 \U0001f475 ")},
        {QString::fromUtf16(u"\u273f\ufe0e"),
         split(u"\U0001f436 \U0001f431 \U0001f42d \U0001f439 \U0001f430 "
              u"\U0001f98a \U0001f43b \U0001f43c \U0001f428 \U0001f42f "
              u"\U0001f981 \U0001f42e \U0001f437 \U0001f438 \U0001f435 "
              u"\U0001f648 \U0001f649 \U0001f64a \U0001f414 \U0001f427 "
              u"\U0001f426 \U0001f424 \U0001f986 \U0001f985 \U0001f989 "
              u"\U0001f43a \U0001f417 \U0001f434 \U0001f984 \U0001f41d "
              u"\U0001f41b \U0001f98b \U0001f40c \U0001f41e \U0001f422 "
              u"\U0001f40d \U0001f419 \U0001f980 \U0001f420 \U0001f41f "
              u"\U0001f42c \U0001f433 \U0001f988 \U0001f40a \U0001f418 "
              u"\U0001f992 \U0001f42a \U0001f40e \U0001f411 \U0001f415 "
              u"\U0001f408 \U0001f335 \U0001f384 \U0001f332 \U0001f333 "
              u"\U0001f334 \U0001f331 \U0001f33f \U0001f340 \U0001f341 "
              u"\U0001f342 \U0001f343 \U0001f337 \U0001f339 \U0001f33a "
              u"\U0001f338 \U0001f33c \U0001f33b \U0001f31e \U0001f31d "
              u"\U0001f31b \U0001f319 \u2b50 \U0001f31f \u26a1 \U0001f525 "
              u"\U0001f308 \u2600\ufe0f \u26c5 \u2601\ufe0f \U0001f327 "
              u"\u26c4 \u2744\ufe0f \U0001f4a7 \U0001f30a ")},
        {QString::fromUtf16(u"\u2668\ufe0e"),
         split(u"\U0001f34f \U0001f34e \U0001f350 \U0001f34a \U0001f34b "
              u"\U0001f34c \U0001f349 \U0001f347 \U0001f353 \U0001f348 "
              u"\U0001f352 \U0001f351 \U0001f96d \U0001f34d \U0001f965 "
              u"\U0001f95d \U0001f345 \U0001f346 \U0001f951 \U0001f966 "
              u"\U0001f96c \U0001f952 \U0001f336 \U0001f33d \U0001f955 "
              u"\U0001f954 \U0001f360 \U0001f950 \U0001f35e \U0001f956 "
              u"\U0001f9c0 \U0001f95a \U0001f373 \U0001f95e \U0001f953 "
              u"\U0001f357 \U0001f356 \U0001f32d \U0001f354 \U0001f35f "
              u"\U0001f355 \U0001f96a \U0001f32e \U0001f32f \U0001f957 "
              u"\U0001f35d \U0001f35c \U0001f372 \U0001f35b \U0001f363 "
              u"\U0001f371 \U0001f95f \U0001f364 \U0001f359 \U0001f35a "
              u"\U0001f358 \U0001f365 \U0001f362 \U0001f361 \U0001f367 "
              u"\U0001f368 \U0001f366 \U0001f967 \U0001f370 \U0001f382 "
              u"\U0001f36e \U0001f36d \U0001f36c \U0001f36b \U0001f37f "
              u"\U0001f369 \U0001f36a \U0001f95b \U0001f37c \u2615 "
              u"\U0001f375 \U0001f964 \U0001f376 \U0001f37a \U0001f37b "
              u"\U0001f942 \U0001f377 \U0001f378 \U0001f379 ")},
        {QString::fromUtf16(u"\u265f\ufe0e"),
         split(u"\u26bd \U0001f3c0 \U0001f3c8 \u26be \U0001f3be \U0001f3d0 "
              u"\U0001f3c9 \U0001f3b1 \U0001f3d3 \U0001f3f8 \U0001f945 "
              u"\U0001f3d2 \U0001f3d1 \U0001f3cf \u26f3 \U0001f3f9 "
              u"\U0001f3a3 \U0001f94a \U0001f94b \U0001f3bd \u26f8\ufe0f "
              u"\U0001f3bf \U0001f3c2 \U0001f3cb \U0001f938 \u26f9\ufe0f "
              u"\U0001f93a \U0001f3cc \U0001f3c4 \U0001f3ca \U0001f6b4 "
              u"\U0001f3c6 \U0001f947 \U0001f948 \U0001f949 \U0001f3c5 "
              u"\U0001f396 \U0001f397 \U0001f3ab \U0001f39f \U0001f3aa "
              u"\U0001f3ad \U0001f3a8 \U0001f3ac \U0001f3a4 \U0001f3a7 "
              u"\U0001f3bc \U0001f3b9 \U0001f941 \U0001f3b7 \U0001f3ba "
              u"\U0001f3b8 \U0001f3bb \U0001f3b2 \U0001f3af \U0001f3b3 "
              u"\U0001f3ae \U0001f3b0 \U0001f9e9 ")},
        {QString::fromUtf16(u"\u2708\ufe0e"),
         split(u"\U0001f697 \U0001f695 \U0001f699 \U0001f68c \U0001f68e "
              u"\U0001f3ce \U0001f693 \U0001f691 \U0001f692 \U0001f690 "
              u"\U0001f69a \U0001f69b \U0001f69c \U0001f6f4 \U0001f6b2 "
              u"\U0001f6f5 \U0001f3cd \U0001f6a8 \U0001f694 \U0001f68d "
              u"\U0001f698 \U0001f696 \U0001f6a1 \U0001f6a0 \U0001f69f "
              u"\U0001f683 \U0001f68b \U0001f69e \U0001f69d \U0001f684 "
              u"\U0001f685 \U0001f688 \U0001f682 \U0001f686 \U0001f687 "
              u"\U0001f68a \U0001f689 \u2708\ufe0f \U0001f6eb \U0001f6ec "
              u"\U0001f4ba \U0001f680 \U0001f6f8 \U0001f681 \U0001f6f6 "
              u"\u26f5 \U0001f6a4 \U0001f6f3 \u26f4\ufe0f \U0001f6a2 \u2693 "
              u"\u26fd \U0001f6a7 \U0001f6a6 \U0001f6a5 \U0001f5fa "
              u"\U0001f5ff \U0001f5fd \U0001f5fc \U0001f3f0 \U0001f3ef "
              u"\U0001f3df \U0001f3a1 \U0001f3a2 \U0001f3a0 \u26f2 "
              u"\U0001f3d6 \U0001f3dd \U0001f3dc \U0001f30b \u26f0\ufe0f "
              u"\U0001f3d4 \U0001f5fb \U0001f3d5 \u26fa \U0001f3e0 "
              u"\U0001f3e1 \U0001f3d8 \U0001f3ed \U0001f3e2 \U0001f3ec "
              u"\U0001f3e3 \U0001f3e4 \U0001f3e5 \U0001f3e6 \U0001f3e8 "
              u"\U0001f3ea \U0001f3eb \U0001f3e9 \U0001f492 \u26ea "
              u"\U0001f54c \U0001f54d ")},
        {QString::fromUtf16(u"\u270e\ufe0e"),
         split(u"\u231a \U0001f4f1 \U0001f4f2 \U0001f4bb \u2328\ufe0f "
              u"\U0001f5a5 \U0001f5a8 \U0001f5b1 \U0001f5b2 \U0001f579 "
              u"\U0001f4bd \U0001f4be \U0001f4bf \U0001f4c0 \U0001f4fc "
              u"\U0001f4f7 \U0001f4f8 \U0001f4f9 \U0001f3a5 \U0001f4fd "
              u"\U0001f39e \U0001f4de \u260e\ufe0f \U0001f4df \U0001f4e0 "
              u"\U0001f4fa \U0001f4fb \U0001f399 \U0001f39a \U0001f39b "
              u"\u23f1\ufe0f \u23f2\ufe0f \u23f0 \U0001f570 \u231b \u23f3 "
              u"\U0001f4e1 \U0001f50b \U0001f50c \U0001f4a1 \U0001f526 "
              u"\U0001f56f \U0001f9ef \U0001f4b8 \U0001f4b5 \U0001f4b4 "
              u"\U0001f4b6 \U0001f4b7 \U0001f4b0 \U0001f4b3 \U0001f48e "
              u"\u2696\ufe0f \U0001f527 \U0001f528 \u2692\ufe0f \U0001f6e0 "
              u"\u26cf\ufe0f \U0001f529 \u2699\ufe0f \U0001f9f1 \u26d3\ufe0f "
              u"\U0001f9f2 \U0001f52b \U0001f4a3 \U0001f9e8 \U0001f52a "
              u"\U0001f5e1 \u2694\ufe0f \U0001f6e1 \U0001f6ac \u26b0\ufe0f "
              u"\u26b1\ufe0f \U0001f3fa \U0001f52e \U0001f4ff \U0001f9ff "
              u"\U0001f488 \u2697\ufe0f \U0001f52d \U0001f52c \U0001f573 "
              u"\U0001f48a \U0001f489 \U0001f9ec \U0001f9a0 \U0001f321\ufe0f "
              u"\U0001f9f9 \U0001f9fa \U0001f9fb \U0001f6bd \U0001f6b0 "
              u"\U0001f6bf \U0001f6c1 \U0001f9fc \U0001f9fd \U0001f9f4 "
              u"\U0001f6ce \U0001f511 \U0001f5dd \U0001f6aa \U0001f6cb "
              u"\U0001f6cf \U0001f9f8 \U0001f5bc \U0001f6cd \U0001f6d2 "
              u"\U0001f381 \U0001f388 \U0001f38f \U0001f380 \U0001f38a "
              u"\U0001f389 \U0001f38e \U0001f3ee \U0001f390 \U0001f9e7 "
              u"\u2709\ufe0f \U0001f4e9 \U0001f4e8 \U0001f4e7 \U0001f48c "
              u"\U0001f4e5 \U0001f4e4 \U0001f4e6 \U0001f3f7 \U0001f4ea "
              u"\U0001f4eb \U0001f4ec \U0001f4ed \U0001f4ee \U0001f4ef "
              u"\U0001f4dc \U0001f4c3 \U0001f4c4 \U0001f4d1 \U0001f9fe "
              u"\U0001f4ca \U0001f4c8 \U0001f4c9 \U0001f5d2 \U0001f5d3 "
              u"\U0001f4c6 \U0001f4c5 \U0001f5d1 \U0001f4c7 \U0001f5c3 "
              u"\U0001f5f3 \U0001f5c4 \U0001f4cb \U0001f4c1 \U0001f4c2 "
              u"\U0001f5c2 \U0001f5de \U0001f4f0 \U0001f4d3 \U0001f4d4 "
              u"\U0001f4d2 \U0001f4d5 \U0001f4d7 \U0001f4d8 \U0001f4d9 "
              u"\U0001f4da \U0001f4d6 \U0001f516 \U0001f9f7 \U0001f517 "
              u"\U0001f4ce \U0001f587 \U0001f4d0 \U0001f4cf \U0001f9ee "
              u"\U0001f4cc \U0001f4cd \u2702\ufe0f \U0001f58a \U0001f58b "
              u"\u2712\ufe0f \U0001f58c \U0001f58d \U0001f4dd \u270f\ufe0f "
              u"\U0001f50d \U0001f50e \U0001f50f \U0001f510 \U0001f512 "
              u"\U0001f513 ")},
        {QString::fromUtf16(u"\u2665\ufe0e"),
         split(u"\u2764\ufe0f \U0001f9e1 \U0001f49b \U0001f49a \U0001f499 "
              u"\U0001f49c \U0001f5a4 \U0001f90d \U0001f90e \U0001f494 "
              u"\u2763\ufe0f \U0001f495 \U0001f49e \U0001f493 \U0001f497 "
              u"\U0001f496 \U0001f498 \U0001f49d \U0001f49f \u262e\ufe0f "
              u"\u271d\ufe0f \u262a\ufe0f \U0001f549 \u2638\ufe0f \u2721\ufe0f "
              u"\U0001f52f \U0001f54e \u262f\ufe0f \u2626\ufe0f \U0001f6d0 "
              u"\u26ce \u2648 \u2649 \u264a \u264b \u264c \u264d "
              u"\u264e \u264f \u2650 \u2651 \u2652 \u2653 \U0001f194 "
              u"\u269b\ufe0f \u2622\ufe0f \u2623\ufe0f \U0001f4f4 \U0001f4f3 "
              u"\U0001f236 \U0001f21a \U0001f19a \U0001f4ae \U0001f250 "
              u"\u3299\ufe0f \u3297\ufe0f \U0001f234 \U0001f235 \U0001f239 "
              u"\U0001f232 \U0001f170\ufe0f \U0001f171\ufe0f \U0001f18e "
              u"\U0001f191 \U0001f17e\ufe0f \U0001f198 \u274c \u2b55 "
              u"\U0001f6d1 \u26d4 \U0001f4db \U0001f6ab \U0001f4af "
              u"\U0001f4a2 \u2668\ufe0f \U0001f6b7 \U0001f6af \U0001f6b3 "
              u"\U0001f6b1 \U0001f51e \U0001f4f5 \U0001f6ad \u2757 \u2755 "
              u"\u2753 \u2754 \u203c\ufe0f \u2049\ufe0f \U0001f505 "
              u"\U0001f506 \u303d\ufe0f \u26a0\ufe0f \U0001f6b8 \U0001f531 "
              u"\u269c\ufe0f \U0001f530 \u267b\ufe0f \u2705 \U0001f22f "
              u"\U0001f4b9 \u2747\ufe0f \u2733\ufe0f \u274e \U0001f310 "
              u"\U0001f4a0 \u24c2\ufe0f \U0001f300 \U0001f4a4 \U0001f3e7 "
              u"\U0001f6be \u267f \U0001f17f\ufe0f \U0001f233 \U0001f202\ufe0f "
              u"\U0001f6c2 \U0001f6c3 \U0001f6c4 \U0001f6c5 \U0001f6b9 "
              u"\U0001f6ba \U0001f6bc \U0001f6bb \U0001f6ae \U0001f3a6 "
              u"\U0001f4f6 \U0001f201 \U0001f523 \u2139\ufe0f \U0001f524 "
              u"\U0001f521 \U0001f520 \U0001f196 \U0001f197 \U0001f199 "
              u"\U0001f192 \U0001f195 \U0001f193 \u0030\ufe0f\u20e3 "
              u"\u0031\ufe0f\u20e3 \u0032\ufe0f\u20e3 \u0033\ufe0f\u20e3 "
              u"\u0034\ufe0f\u20e3 \u0035\ufe0f\u20e3 \u0036\ufe0f\u20e3 "
              u"\u0037\ufe0f\u20e3 \u0038\ufe0f\u20e3 \u0039\ufe0f\u20e3 \U0001f51f "
              u"\U0001f522 \u0023\ufe0f\u20e3 \u002a\ufe0f\u20e3 \u25b6\ufe0f "
              u"\u23f8\ufe0f \u23ef\ufe0f \u23f9\ufe0f \u23fa\ufe0f \u23ed\ufe0f "
              u"\u23ee\ufe0f \u23e9 \u23ea \u23eb \u23ec \u25c0\ufe0f "
              u"\U0001f53c \U0001f53d \u27a1\ufe0f \u2b05\ufe0f \u2b06\ufe0f "
              u"\u2b07\ufe0f \u2197\ufe0f \u2198\ufe0f \u2199\ufe0f \u2196\ufe0f "
              u"\u2195\ufe0f \u2194\ufe0f \u21aa\ufe0f \u21a9\ufe0f \u2934\ufe0f "
              u"\u2935\ufe0f \U0001f500 \U0001f501 \U0001f502 \U0001f504 "
              u"\U0001f503 \U0001f3b5 \U0001f3b6 \u2795 \u2796 \u2797 "
              u"\u2716\ufe0f \U0001f4b2 \U0001f4b1 \u2122\ufe0f \u00a9\ufe0f "
              u"\u00ae\ufe0f \u2714\ufe0f \u2611\ufe0f \U0001f518 \U0001f534 "
              u"\U0001f7e0 \U0001f7e1 \U0001f7e2 \U0001f535 \U0001f7e3 "
              u"\u26ab \u26aa \U0001f7e4 \U0001f53a \U0001f53b \U0001f538 "
              u"\U0001f539 \U0001f536 \U0001f537 \U0001f533 \U0001f532 "
              u"\u25aa\ufe0f \u25ab\ufe0f \u25fe \u25fd \u25fc\ufe0f "
              u"\u25fb\ufe0f \u2b1b \u2b1c \U0001f508 \U0001f507 \U0001f509 "
              u"\U0001f50a \U0001f514 \U0001f515 \U0001f4e3 \U0001f4e2 "
              u"\U0001f4ac \U0001f4ad \U0001f5ef \u2660\ufe0f \u2663\ufe0f "
              u"\u2665\ufe0f \u2666\ufe0f \U0001f0cf \U0001f3b4 \U0001f004 ")},
        {QString::fromUtf16(u"\u2691\ufe0e"),
         split(u"\U0001f3c1 \U0001f6a9 \U0001f38c \U0001f3f4 \U0001f3f3 "
              u"\U0001f3f3\ufe0f\u200d\U0001f308 \U0001f3f4\u200d\u2620\ufe0f "
              u"\U0001f1e8\U0001f1f3 \U0001f1ed\U0001f1f0 \U0001f1f2\U0001f1f4 "
              u"\U0001f1f9\U0001f1fc \U0001f1ef\U0001f1f5 \U0001f1f0\U0001f1f7 "
              u"\U0001f1f8\U0001f1ec \U0001f1f2\U0001f1fe \U0001f1f9\U0001f1ed "
              u"\U0001f1fb\U0001f1f3 \U0001f1ee\U0001f1e9 \U0001f1f5\U0001f1ed "
              u"\U0001f1ee\U0001f1f3 \U0001f1e6\U0001f1fa \U0001f1f3\U0001f1ff "
              u"\U0001f1fa\U0001f1f8 \U0001f1e8\U0001f1e6 \U0001f1f2\U0001f1fd "
              u"\U0001f1e7\U0001f1f7 \U0001f1e6\U0001f1f7 \U0001f1ec\U0001f1e7 "
              u"\U0001f1eb\U0001f1f7 \U0001f1e9\U0001f1ea \U0001f1ee\U0001f1f9 "
              u"\U0001f1ea\U0001f1f8 \U0001f1f5\U0001f1f9 \U0001f1f3\U0001f1f1 "
              u"\U0001f1e7\U0001f1ea \U0001f1e8\U0001f1ed \U0001f1e6\U0001f1f9 "
              u"\U0001f1f8\U0001f1ea \U0001f1f3\U0001f1f4 \U0001f1e9\U0001f1f0 "
              u"\U0001f1eb\U0001f1ee \U0001f1f5\U0001f1f1 \U0001f1f7\U0001f1fa "
              u"\U0001f1fa\U0001f1e6 \U0001f1f9\U0001f1f7 \U0001f1f8\U0001f1e6 "
              u"\U0001f1e6\U0001f1ea \U0001f1ea\U0001f1ec \U0001f1ff\U0001f1e6 ")},
    };
    // The list is const and shared by all callers, so one that needs its own order or selection
    // has to work on a copy. QList shares its data until it is written to, which keeps such a copy
    // cheap.
    return list;
}

// Gives the five toned forms of a symbol, or an empty list when it has none here. The plain symbol
// is not among the results, so a caller that offers a choice has to add it. A form that already
// carries a tone is not in the lookup list either: passing one back yields an empty list, and the
// caller must keep the plain symbol to ask again.
QStringList EmojiCatalog::skinTones(const QString &emoji)
{
    // Names the same 32 hand and person symbols that close the first category, in the same order.
    // A symbol added there gets tones only when it is added here too. The sports figures of the
    // fourth category, U+1F3C4 for one, are not in this list and so have no toned forms. The list
    // is split once and then kept for later calls.
    static const QStringList toned = split(
        u"\U0001f44d \U0001f44e \U0001f44c \u270c\ufe0f \U0001f91e "
        u"\U0001f91f \U0001f918 \U0001f919 \U0001f448 \U0001f449 "
        u"\U0001f446 \U0001f447 \u261d\ufe0f \u270b \U0001f91a "
        u"\U0001f590 \U0001f596 \U0001f44b \U0001f44f \U0001f64c "
        u"\U0001f450 \U0001f932 \U0001f64f \u270d\ufe0f \U0001f4aa "
        u"\U0001f476 \U0001f466 \U0001f467 \U0001f468 \U0001f469 "
        u"\U0001f474 \U0001f475 ");
    // The comparison is exact, code unit by code unit. U+270C followed by U+FE0F is found, while
    // U+270C alone is not and gets the empty list. Symbols should therefore be passed just as
    // categories() spells them, and an empty string ends here as well.
    if (!toned.contains(emoji))
        return {};
    // The modifier follows the base character, in place of the presentation selector.
    QString base = emoji;
    // Turns U+270C U+FE0F into U+270C, so that the first form becomes U+270C U+1F3FB. Symbols
    // without the selector, such as U+1F44D, pass through unchanged. The work is done on a copy,
    // since the parameter is const.
    base.remove(QChar(0xfe0f));
    QStringList forms;
    // U+1F3FB to U+1F3FF are Unicode's five skin tone modifiers, ordered from light to dark, and
    // the upper bound is included. The length of 1 is needed because the variable is a single code
    // point with no null after it. Each modifier lies beyond U+FFFF and becomes two QChars, so a
    // form of U+1F44D has four and a form of U+270C three.
    for (char32_t modifier = 0x1f3fb; modifier <= 0x1f3ff; ++modifier)
        forms << base + QString::fromUcs4(&modifier, 1);
    // The order of the forms is that of the modifiers, so index 0 is the lightest tone and index 4
    // the darkest for every symbol in the list. A position can thus stand for a tone across
    // different symbols.
    return forms;
}
