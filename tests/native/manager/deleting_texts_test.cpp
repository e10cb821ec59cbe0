// The manager's words around a delete: the count's own form of "сообщение" and the verb that
// agrees with it, and the box that names the files a delete left.
#include "manager/core/deleting_texts.h"

#include <gtest/gtest.h>

namespace manager {
namespace {

// The last two digits choose the form: 11 to 14 take "сообщений" whatever their last digit.
// Otherwise 1 takes "сообщение", 2 to 4 take "сообщения", the rest "сообщений". So 101 goes with
// 1, but 111 goes with 11.
TEST(DeletingTexts, TheCountTakesItsOwnForm) {
  const struct {
    int count;
    const wchar_t* counted;
  } cases[] = {{1, L"1 сообщение"},     {2, L"2 сообщения"},     {4, L"4 сообщения"},     {5, L"5 сообщений"},
               {11, L"11 сообщений"},   {12, L"12 сообщений"},   {14, L"14 сообщений"},   {20, L"20 сообщений"},
               {21, L"21 сообщение"},   {22, L"22 сообщения"},   {25, L"25 сообщений"},   {101, L"101 сообщение"},
               {111, L"111 сообщений"}, {112, L"112 сообщений"}, {1004, L"1004 сообщения"}};
  for (const auto& c : cases) EXPECT_EQ(CountedMessages(c.count), c.counted) << c.count;
}

// The verb is singular just where the noun is: 21 takes "будет удалено" like 1, while 3 and 11
// differ in the noun but share "будут удалены".
TEST(DeletingTexts, TheQuestionsVerbAgreesWithTheCount) {
  EXPECT_EQ(ForGoodQuestion(1), L"Корзина недоступна: 1 сообщение будет удалено навсегда. Удалить?");
  EXPECT_EQ(ForGoodQuestion(21), L"Корзина недоступна: 21 сообщение будет удалено навсегда. Удалить?");
  EXPECT_EQ(ForGoodQuestion(3), L"Корзина недоступна: 3 сообщения будут удалены навсегда. Удалить?");
  EXPECT_EQ(ForGoodQuestion(11), L"Корзина недоступна: 11 сообщений будут удалены навсегда. Удалить?");
}

TEST(DeletingTexts, TheReportNamesTheFirstTenAndCountsTheRest) {
  std::vector<std::pair<std::wstring, std::wstring>> kept;
  // With one file there is no closing count and no line break at the end.
  EXPECT_EQ(KeptReport({{L"a.wav", L"Отказано в доступе."}}), L"Не удалось удалить 1 сообщение:\n«a.wav»: Отказано в доступе.");
  for (int i = 0; i < 12; ++i) kept.emplace_back(std::to_wstring(i) + L".wav", L"why");
  const std::wstring report = KeptReport(kept);
  // Searching backwards from position 0 can match at the start alone, so this checks the report's
  // prefix.
  EXPECT_EQ(report.rfind(L"Не удалось удалить 12 сообщений:\n«0.wav»: why\n", 0), 0u) << report;
  // Twelve files less the ten named leave 2.
  EXPECT_NE(report.find(L"\n«9.wav»: why\nи ещё 2."), std::wstring::npos) << report;
  EXPECT_EQ(report.find(L"«10.wav»"), std::wstring::npos) << report;
}

}  // namespace
}  // namespace manager
