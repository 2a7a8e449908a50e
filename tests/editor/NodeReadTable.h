#pragma once
// Reading tables of the editor's node readers: each row changes one key of a complete stored node
// (removes it or stores another value) and checks what the read node holds, or that the read fails
// with LabelJsonError.

#include "JsonText.h"
#include "LabelJsonError.h"
#include "node/TextNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

template <typename Node>
struct ReadRow
{
    std::string key;
    // None: the key is removed.
    std::optional<Json> value;
    // None: the read must fail.
    std::function<void(const Node &)> check = {};
};

// The value of a row list that stands for a removed key.
inline const Json removedKey(Json::value_t::discarded);

// A row per stored value (`removedKey` removes the key), each with the same check.
template <typename Node>
void add(std::vector<ReadRow<Node>> &rows, const char *key, std::initializer_list<Json> values,
         const std::type_identity_t<std::function<void(const Node &)>> &check)
{
    for (const Json &value : values)
        rows.push_back({key, value.is_discarded() ? std::nullopt : std::optional<Json>(value), check});
}

template <typename Node, typename Read>
void expectReads(const Json &complete, const std::vector<ReadRow<Node>> &rows, Read read)
{
    for (const ReadRow<Node> &row : rows) {
        Json record = complete;
        if (row.value)
            record[row.key] = *row.value;
        else
            record.erase(row.key);
        SCOPED_TRACE(row.key + " = " + (row.value ? row.value->dump() : std::string("(absent)")));
        if (!row.check) {
            EXPECT_THROW(read(record), LabelJsonError);
            continue;
        }
        try {
            const std::shared_ptr<Node> node = read(record);
            row.check(*node);
        } catch (const LabelJsonError &error) {
            ADD_FAILURE() << "read failed: " << error.what();
        }
    }
}

// A stored text-like node in which every shared key holds a value other than its default.
Json completeTextRecord(const char *code);
// The same with the serial keys: "No." + 98 + 3 x 2 padded to four digits + "-A".
Json completeSerialRecord();
// The same with the date keys: a live date, 31 January 2023 08:00 local time plus 1 year, 2 months,
// 3 days, 4 hours, 5 minutes and 6 seconds, shown as "yyyy/MM/dd HH:mm".
Json completeDateRecord();

// What the three text-like kinds differ in when a key is absent.
struct TextKindRules
{
    // "allow_resize" and "allow_move" must be stored (else true).
    bool permissionsRequired;
    // Else false.
    bool reverseRequired;
    double defaultFontSize;
};

// Rows of the keys the text, serial-number and date-time nodes share: each absent, null, of the
// wrong kind and, for decimals, a whole number.
std::vector<ReadRow<TextNode>> sharedTextRows(const TextKindRules &rules);

// The shared rows for a kind: its own node type in the check.
template <typename Node>
std::vector<ReadRow<Node>> sharedRowsFor(const TextKindRules &rules)
{
    std::vector<ReadRow<Node>> rows;
    for (const ReadRow<TextNode> &row : sharedTextRows(rules)) {
        std::function<void(const Node &)> check;
        if (row.check)
            check = [inner = row.check](const Node &node) { inner(node); };
        rows.push_back({row.key, row.value, check});
    }
    return rows;
}
