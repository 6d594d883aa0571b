// Compare() on long generated scripts: 20,000 lines with a few hundred
// scattered changes, identical and unrelated texts, texts made mostly of
// repeated lines, and the character matching of one long line.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "textdiff/char_matcher.h"
#include "textdiff/text_case.h"
#include "textdiff/text_comparator.h"

namespace dbv {
namespace {

using Lines = std::vector<std::string>;

// A script-like text: statements with varying columns and tables, blank
// lines and "go" lines that repeat throughout.
Lines ScriptText(int lineCount, unsigned seed) {
  // A fixed seed makes every run build the same text.
  std::mt19937 rng(seed);
  Lines lines;
  for (int k = 0; k < lineCount; ++k) {
    // Each of the values 0, 1 and 2 comes up about once in 20 draws, so roughly 85 % of the lines
    // are select statements with random numbers.
    const unsigned pick = rng() % 20;
    if (pick == 0) {
      lines.emplace_back();
    } else if (pick == 1) {
      lines.emplace_back("go");
    } else if (pick == 2) {
      lines.emplace_back("end");
    } else {
      lines.push_back("  select c" + std::to_string(rng() % 50) + ", c" + std::to_string(rng() % 31) +
                      " from dbo.table" + std::to_string(rng() % 200) + " where id = " + std::to_string(rng() % 5000));
    }
  }
  return lines;
}

// The text with `changes` edits at random places: a changed character, an
// inserted line or a deleted line.
Lines Edited(Lines lines, int changes, unsigned seed) {
  std::mt19937 rng(seed);
  for (int k = 0; k < changes; ++k) {
    // lines must not be empty, or the modulo would divide by zero. The position is drawn from the
    // current size, which changes as lines are inserted and deleted.
    const std::size_t at = rng() % lines.size();
    switch (rng() % 3) {
      case 0:
        lines[at] += " and flag = 1";
        break;
      case 1:
        // The new line goes before position at, and the number k makes each inserted line
        // distinct.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), "  print 'inserted " + std::to_string(k) + "'");
        break;
      default:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
    }
  }
  return lines;
}

void RunCompare(benchmark::State& state, const Lines& left, const Lines& right, bool ignoreCase) {
  for (auto _ : state) {
    // A new comparator is made on each pass, so the timing covers setting it up and copying both
    // sources as well as Compare().
    TTextComparator comparator;
    comparator.SetIgnoreCase(ignoreCase);
    comparator.Left.Source = left;
    comparator.Right.Source = right;
    comparator.Compare();
    benchmark::DoNotOptimize(comparator.Left.Lines.data());
    // The counters are overwritten on every pass, so the figures reported are those of the last
    // pass.
    state.counters["rows"] = static_cast<double>(comparator.Left.Lines.size());
    state.counters["matches"] = static_cast<double>(comparator.Matches.size());
  }
}

void BM_CompareScatteredChanges(benchmark::State& state) {
  // range(0), range(1) and range(2) are the lines, changes and ignoreCase arguments named below.
  const Lines left = ScriptText(static_cast<int>(state.range(0)), 1);
  const Lines right = Edited(left, static_cast<int>(state.range(1)), 2);
  RunCompare(state, left, right, state.range(2) != 0);
}
BENCHMARK(BM_CompareScatteredChanges)
    ->ArgNames({"lines", "changes", "ignoreCase"})
    ->Args({2000, 30, 0})
    ->Args({20000, 300, 0})
    ->Args({20000, 300, 1})
    ->Args({20000, 1000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_CompareIdentical(benchmark::State& state) {
  const Lines text = ScriptText(20000, 3);
  RunCompare(state, text, text, false);
}
BENCHMARK(BM_CompareIdentical)->Unit(benchmark::kMillisecond);

void BM_CompareUnrelated(benchmark::State& state) {
  Lines left, right;
  // The prefixes "left" and "right" keep every line different from every line on the other side.
  for (int k = 0; k < 20000; ++k) {
    left.push_back("left line " + std::to_string(k));
    right.push_back("right line " + std::to_string(k));
  }
  RunCompare(state, left, right, false);
}
BENCHMARK(BM_CompareUnrelated)->Unit(benchmark::kMillisecond);

// Nearly every line is one of a handful of repeated ones.
void BM_CompareRepetitive(benchmark::State& state) {
  const std::string kinds[] = {"", "go", "end", "begin", "  return"};
  std::mt19937 rng(4);
  Lines left;
  // Five kinds are drawn with a fixed seed. The edits then add inserted and extended lines that
  // are not among those kinds.
  for (int k = 0; k < 20000; ++k) left.push_back(kinds[rng() % 5]);
  RunCompare(state, left, Edited(left, 300, 5), false);
}
BENCHMARK(BM_CompareRepetitive)->Unit(benchmark::kMillisecond);

void BM_CommonCharactersLongLine(benchmark::State& state) {
  // range(0) / 60 lines are joined into one line: 10000 gives 166 lines and 100000 gives 1666.
  const Lines text = ScriptText(static_cast<int>(state.range(0)) / 60, 6);
  std::string line;
  for (const auto& part : text) line += part;
  std::string changed = line;
  std::mt19937 rng(7);
  // Up to 100 characters become 'X'. A position drawn twice counts as one change, and the
  // generated text contains no 'X' of its own.
  for (int k = 0; k < 100; ++k) changed[rng() % changed.size()] = 'X';
  // Both lines are decoded before the loop, so only CommonCharacterPositions is timed.
  const auto x = DecodeUtf8(line);
  const auto y = DecodeUtf8(changed);
  for (auto _ : state) {
    auto positions = CommonCharacterPositions(x, y);
    benchmark::DoNotOptimize(positions.first.data());
  }
  state.counters["chars"] = static_cast<double>(x.size());
}
BENCHMARK(BM_CommonCharactersLongLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dbv
