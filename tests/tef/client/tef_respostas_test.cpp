/*
 * Checks that TZOZuTEFRespostas keeps responses in the order given by Add and Insert, destroys
 * each response it drops, and throws on bad indexes and null responses. Each test gets a fresh
 * list and a vector to which every RespostaRastreada appends its NSU when destroyed. That vector
 * shows which responses the list has released, and Nsus reads the list back through Count and
 * Objects.
 */
#include "tef/client/tef_respostas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvex::tef {
namespace {

// Records its NSU in `destruidas` when destroyed.
class RespostaRastreada : public TZOZuTEFResp {
 public:
  // NSU is a member of the base class, so it is assigned in the body rather than in the
  // initializer list.
  RespostaRastreada(std::string nsu, std::vector<std::string>& destruidas)
      : destruidas_(destruidas) {
    NSU = std::move(nsu);
  }
  ~RespostaRastreada() override { destruidas_.push_back(NSU); }

 private:
  std::vector<std::string>& destruidas_;
};

class TefRespostas : public ::testing::Test {
 protected:
  std::unique_ptr<TZOZuTEFResp> Nova(const std::string& nsu) {
    return std::make_unique<RespostaRastreada>(nsu, destruidas_);
  }
  std::vector<std::string> Nsus() const {
    std::vector<std::string> nsus;
    for (std::size_t i = 0; i < lista_.Count(); ++i) nsus.push_back(lista_.Objects(i).NSU);
    return nsus;
  }

  // Declared before lista_, so it is destroyed after it: responses still in the list at teardown
  // append to a vector that is still alive.
  std::vector<std::string> destruidas_;
  TZOZuTEFRespostas lista_;
};

TEST_F(TefRespostas, AddAndInsertKeepTheOrderGiven) {
  EXPECT_EQ(lista_.Add(Nova("1")), 0u);
  EXPECT_EQ(lista_.Add(Nova("3")), 1u);
  // Traced: [1,3], then Insert(1) gives [1,2,3] and Insert(0) gives [0,1,2,3]; Insert(4) with
  // Count 4 appends, so an index equal to Count is accepted.
  lista_.Insert(1, Nova("2"));
  lista_.Insert(0, Nova("0"));
  lista_.Insert(4, Nova("4"));
  EXPECT_EQ(Nsus(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(TefRespostas, OwnsItsResponses) {
  lista_.Add(Nova("a"));
  lista_.Add(Nova("b"));
  lista_.Add(Nova("c"));
  lista_.Delete(1);
  EXPECT_EQ(destruidas_, (std::vector<std::string>{"b"}));
  EXPECT_EQ(Nsus(), (std::vector<std::string>{"a", "c"}));
  lista_.Clear();
  EXPECT_EQ(lista_.Count(), 0u);
  // Clear's destruction order is left open, so only the set is checked; "b" comes from the earlier
  // Delete.
  EXPECT_THAT(destruidas_, ::testing::UnorderedElementsAre("b", "a", "c"));
}

TEST_F(TefRespostas, RefusesBadIndexesAndNullResponses) {
  lista_.Add(Nova("a"));
  // With one element, index 1 is out of range for Objects and Delete, but Insert accepts up to
  // Count, so 2 is its first bad index; the final check shows failed calls leave the list as it
  // was.
  EXPECT_THROW(lista_.Objects(1), std::out_of_range);
  EXPECT_THROW(lista_.Delete(1), std::out_of_range);
  EXPECT_THROW(lista_.Insert(2, Nova("x")), std::out_of_range);
  EXPECT_THROW(lista_.Add(nullptr), std::invalid_argument);
  EXPECT_EQ(Nsus(), (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace norvex::tef
