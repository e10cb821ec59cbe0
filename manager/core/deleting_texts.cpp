/*
 * Builds the Russian delete messages around one choice of noun form by count, which also settles
 * the verb in the question, so that 21 takes the singular in both.
 */
#include "manager/core/deleting_texts.h"

namespace manager {

namespace {

// Russian counts take the singular after 1, the genitive singular after 2 to 4, the genitive
// plural after the rest, the teens always the plural.
enum class Form { One, Few, Many };

Form FormOf(int count) {
  // The last two digits go first because the teens override the last digit: 111 leaves 11 and is
  // Many, while 121 leaves 21 and is One.
  const int tens = count % 100;
  const int units = count % 10;
  if (tens >= 11 && tens <= 14) return Form::Many;
  if (units == 1) return Form::One;
  if (units >= 2 && units <= 4) return Form::Few;
  return Form::Many;
}

}  // namespace

std::wstring CountedMessages(int count) {
  // Indexed by Form, so the entries must stay in the order One, Few, Many.
  static const wchar_t* const kForms[] = {L" сообщение", L" сообщения", L" сообщений"};
  return std::to_wstring(count) + kForms[static_cast<int>(FormOf(count))];
}

std::wstring ForGoodQuestion(int count) {
  const wchar_t* verb = FormOf(count) == Form::One ? L" будет удалено" : L" будут удалены";
  return L"Корзина недоступна: " + CountedMessages(count) + verb + L" навсегда. Удалить?";
}

std::wstring KeptReport(const std::vector<std::pair<std::wstring, std::wstring>>& kept) {
  const int count = static_cast<int>(kept.size());
  std::wstring text = L"Не удалось удалить " + CountedMessages(count) + L":";
  for (int i = 0; i < count && i < kKeptShown; ++i)
    text += L"\n«" + kept[static_cast<size_t>(i)].first + L"»: " + kept[static_cast<size_t>(i)].second;
  // With 12 files the loop stops after ten and this line counts the other 2.
  if (count > kKeptShown) text += L"\nи ещё " + std::to_wstring(count - kKeptShown) + L".";
  return text;
}

}  // namespace manager
