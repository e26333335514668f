// The pictures the game comes with, held whole against the dump in
// tests/app/tables/: each row of data/pictures.txt as read, and the picture
// the build made from it.
// When a change is meant, the dump is written anew by
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/picture_table.h"
#include "common/table_dump.h"
#include "common/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureTableDump, EveryRowAndThePictureMadeFromIt) {
  std::ifstream in(fs::path(VORLANIS_SOURCE_DIR) / "data" / "pictures.txt", std::ios::binary);
  pictures::Table table;
  std::string fault;
  ASSERT_TRUE(pictures::ReadTable(in, "pictures.txt", table, fault)) << fault;
  testing_support::TableDump dump("app/tables/pictures.txt", "data/pictures.txt");
  for (const pictures::Package& p : table.packages) dump.Add("package " + p.name, p.version + " " + p.prefix);
  for (const pictures::Row& r : table.rows) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", r.crc);
    const std::string made =
        testing_support::ReadWholeFile(fs::path(VORLANIS_BUILD_DIR) / "game" / r.file);
    dump.Add(r.file, r.atlas + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
                         std::to_string(r.h) + " " + std::to_string(r.canvasW) + " " + std::to_string(r.canvasH) +
                         " " + std::to_string(r.scale) + " " + crc + " made " + std::to_string(made.size()) +
                         " bytes " + testing_support::TableDump::Digest(made));
  }
  EXPECT_TRUE(dump.Matches());
}

}  // namespace
