#pragma once
// One of N parts of a batch's rows, for spreading a batch over machines with
// no coordinator: each row belongs to the part its own key gives, so a part
// keeps its rows when others are added or removed, and the parts never overlap.

#include <QString>
#include <optional>

struct Shard {
    int number = 1; // from 1 to count
    int count = 1;
};

inline constexpr int kMaxShards = 100000;

// --shard K/N, or N alone with K from JOB_COMPLETION_INDEX (a Kubernetes Indexed
// Job's index, counted from 0); `index` is that variable's value, if any. Throws
// UsageError.
Shard readShard(const QString& value, const std::optional<QString>& index);

// The row's key: its output cell when it has one, else its row number.
QString shardKey(const QString& outputCell, qint64 row);
bool inShard(const Shard& shard, const QString& key);

// A file of one part: "menu.css" becomes "menu.2-of-3.css".
QString shardFileName(const QString& path, const Shard& shard);
