// What a screen reader learns of the window on Windows, through its
// accessibility interface (MSAA, which UI Automation builds on for these
// controls): each control's name, and the window's. An edit control
// has no text of its own to be named by: Windows names it after the static
// control just before it in the Z order, so each field's label must come
// right before it, while the tab order among the tab stops stays as designed.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
#include <oleauto.h>

#include <string>

#include "ui/tests/win32/driver.h"

namespace {

class Win32Accessibility : public FormFixture {};

struct Accessible {
  HRESULT found = E_FAIL;  // of AccessibleObjectFromWindow
  long role = 0;
  std::u16string name;
};

// The role and name a screen reader reads for `window`'s client area.
Accessible accessible(HWND window) {
  IAccessible* object = nullptr;
  Accessible result;
  // __uuidof, not IID_IAccessible: with MinGW that names the import of
  // oleacc.dll's data, and Windows would be asked for a wrong interface.
  result.found =
      AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object));
  if (FAILED(result.found)) return result;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) result.role = role.lVal;
  BSTR name = nullptr;
  if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr) {
    result.name = widgets::from_wide(name);
    SysFreeString(name);
  }
  object->Release();
  return result;
}

// Wine 8's MSAA has no push button of its own: a button reads there as a
// client area, while Windows says "push button"; either way it is named by
// its caption. The fields are text on both.
TEST_F(Win32Accessibility, EveryControlHasItsName) {
  struct Row {
    int id;
    std::u16string_view name;
  };
  const Row rows[] = {
      {id_memo_klar, u"Klartext"},
      {id_b_kodieren, u"Kodieren"},
      {id_memo_geheim, u"Geheimtext"},
      {id_b_dekodieren, u"Dekodieren"},
      {id_edit1, u"Modul"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    Accessible control = accessible(this->control(row.id));
    ASSERT_EQ(control.found, S_OK);
    EXPECT_EQ(control.name, row.name);
    if (row.id != id_b_kodieren && row.id != id_b_dekodieren) {
      EXPECT_EQ(control.role, ROLE_SYSTEM_TEXT);
    }
  }
  EXPECT_EQ(accessible(form()).name, u"Quirvel");
}

// The rule behind the fields' names, which also holds where a reader asks
// UI Automation or reads the window list itself.
TEST_F(Win32Accessibility, EachFieldComesRightAfterItsLabel) {
  struct Row {
    int field;
    int label;
    std::u16string_view name;
  };
  const Row rows[] = {
      {id_memo_klar, id_label1, u"Klartext"},
      {id_memo_geheim, id_label2, u"Geheimtext"},
      {id_edit1, id_label3, u"Modul"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    HWND before = GetWindow(control(row.field), GW_HWNDPREV);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(GetDlgCtrlID(before), row.label);
    EXPECT_EQ(driver::class_name(before), u"Static");
    EXPECT_EQ(widgets::window_text(before), row.name);
  }
}

}  // namespace
