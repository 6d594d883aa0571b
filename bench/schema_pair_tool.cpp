// make-schema-pair: writes a pair of synthetic schema files for measuring,
//   make-schema-pair --tables N [--changed PERCENT] --source FILE --target FILE
// N tables of 8 columns (each with a primary key, an index, a column default
// and a foreign key), N/2 views and N/2 procedures; the source differs from
// the target in about PERCENT % of its objects (10 when left out).
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "support/synthetic_schema.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes a pair of synthetic schema files"};
  dbv::testing::SyntheticShape shape;
  std::string source;
  std::string target;
  app.add_option("--tables", shape.tables, "Number of tables (N/2 views and N/2 procedures come with them)")
      ->required()
      ->check(CLI::Range(1, 1000000));
  app.add_option("--changed", shape.changedPercent, "Percentage of objects that differ (default 10)")
      ->check(CLI::Range(0, 100));
  app.add_option("--source", source, "Schema file of the source (version 2)")->required();
  app.add_option("--target", target, "Schema file of the target (version 1)")->required();
  CLI11_PARSE(app, argc, argv);
  try {
    dbv::testing::WriteSchemaFileOf(dbv::testing::SyntheticSchema(shape, 2), source);
    dbv::testing::WriteSchemaFileOf(dbv::testing::SyntheticSchema(shape, 1), target);
  } catch (const std::exception& error) {
    std::cerr << "make-schema-pair: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
