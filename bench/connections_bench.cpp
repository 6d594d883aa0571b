// Writing and reading a large server catalogue and history, passwords saved.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "connections/catalogue.h"
#include "connections/history.h"

namespace {

using namespace dbv;

// Starts from the default catalogue, then adds the folders under node 0 and the servers into each
// folder. Every server saves its password.
void FillCatalogue(TCatalogue& catalogue, int folders, int serversPerFolder) {
  catalogue.Source().BuildDefaultCatalogue();
  TCatalogueNode* root = catalogue.Tree().NodeAt(0);
  for (int f = 0; f < folders; ++f) {
    auto folder = std::make_unique<TFolderInfo>();
    folder->Name = "Folder " + std::to_string(f);
    TCatalogueNode* folderNode = catalogue.Tree().Add(root, std::move(folder));
    for (int s = 0; s < serversPerFolder; ++s) {
      auto server = std::make_unique<TServerInfo>();
      server->Name = "[server" + std::to_string(f) + "_" + std::to_string(s) + "]";
      server->UserName = "user";
      server->Password = "password" + std::to_string(s);
      server->SavePassword = true;
      catalogue.Tree().Add(folderNode, std::move(server));
    }
  }
}

void BM_CatalogueSaveAndLoad(benchmark::State& state) {
  TCatalogue catalogue;
  // Servers per folder is range / 50: 20 for 1000 and 200 for 10000, so each run holds range
  // servers in all.
  FillCatalogue(catalogue, 50, static_cast<int>(state.range(0)) / 50);
  std::vector<std::string> lines;
  for (auto _ : state) {
    // Each iteration saves the catalogue to lines and loads them into a fresh catalogue, so both
    // steps are timed.
    catalogue.Source().SaveCatalogue(lines);
    TCatalogue loaded;
    loaded.Source().SetListStrings(&lines);
    benchmark::DoNotOptimize(loaded.Source().LoadCatalogue());
  }
  // Items are servers multiplied by iterations.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CatalogueSaveAndLoad)->Arg(1000)->Arg(10000);

void BM_HistorySaveAndLoad(benchmark::State& state) {
  TConnections history;
  // Every entry has distinct source and target names, and its source saves a password.
  for (int i = 0; i < state.range(0); ++i) {
    auto entry = std::make_unique<TConnection>();
    entry->Source->Name = "[source" + std::to_string(i) + "]";
    entry->Source->SavePassword = true;
    entry->Source->Password = "secret";
    entry->Target->Name = "[target" + std::to_string(i) + "]";
    entry->LastConnected->ConnectedTime = 46000.5 + i;
    history.AddConnection(std::move(entry));
  }
  std::vector<std::string> lines;
  for (auto _ : state) {
    // Each iteration saves the history and loads it into an empty list, timing both directions.
    SaveHistory(history, lines);
    TConnections loaded;
    benchmark::DoNotOptimize(LoadHistory(loaded, lines));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HistorySaveAndLoad)->Arg(1000);

}  // namespace
