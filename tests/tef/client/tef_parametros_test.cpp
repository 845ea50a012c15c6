/*
 * Tests TZOZuTEFParametros as a list of "name=value" lines. Names match regardless of case, and
 * ValueInfo reaches names spelled as decimal numbers. Setting an empty value deletes the line,
 * while lines without "=" are kept but have no name.
 */
#include "tef/client/tef_parametros.h"

#include <gtest/gtest.h>

namespace norvex::tef {
namespace {

TEST(TefParametros, ValueInfoReadsAndWritesByDecimalName) {
  TZOZuTEFParametros p;
  p.Add("10=dez");
  p.SetValueInfo(1, "um");
  p.SetValueInfo(65535, "max");
  // ValueInfo(1) looks for the name "1" exactly, so the line named "10" does not match.
  EXPECT_EQ(p.ValueInfo(1), "um");  // not the line named "10"
  EXPECT_EQ(p.ValueInfo(10), "dez");
  EXPECT_EQ(p.ValueInfo(65535), "max");
  EXPECT_EQ(p.ValueInfo(2), "");
  EXPECT_EQ(p.Linhas(), (std::vector<std::string>{"10=dez", "1=um", "65535=max"}));

  // Only the first "=" separates name from value, so the new value keeps its own "=" and the line
  // stays at index 0.
  p.SetValueInfo(10, "DEZ=10");  // replaced in place, "=" kept in the value
  EXPECT_EQ(p.Linha(0), "10=DEZ=10");
  EXPECT_EQ(p.ValueInfo(10), "DEZ=10");
}

TEST(TefParametros, EmptyValueRemovesTheLine) {
  TZOZuTEFParametros p;
  p.SetValues("PortaPinPad", "3");
  p.SetValues("MultiplosCupons", "1");
  p.SetValues("portapinpad", "");
  EXPECT_EQ(p.Linhas(), (std::vector<std::string>{"MultiplosCupons=1"}));
  p.SetValues("Ausente", "");
  EXPECT_EQ(p.Count(), 1u);
}

TEST(TefParametros, NamesCompareIgnoringCaseAndLinesWithoutEqualsHaveNoName) {
  TZOZuTEFParametros p;
  p.Add("[10;16]");
  p.Add("Chave=valor");
  EXPECT_EQ(p.IndexOfName("CHAVE"), 1);
  EXPECT_EQ(p.Values("chave"), "valor");
  EXPECT_EQ(p.IndexOfName("[10;16]"), -1);
  EXPECT_EQ(p.IndexOfName(""), -1);
  p.Delete(0);
  p.Delete(5);  // out of range: nothing
  EXPECT_EQ(p.Linhas(), (std::vector<std::string>{"Chave=valor"}));
  p.Clear();
  EXPECT_EQ(p.Count(), 0u);
}

}  // namespace
}  // namespace norvex::tef
