#pragma once
// The customer forms that the settings hub opens. They belong to the customer register; until
// they are part of the program each of these tells the user so. To wire one, replace its body
// with the modal Show of its form (frmKokyakuSett, frmExp, dlgNewTouroku).

// The raw customer table view (frmKokyakuSett).
void ShowCustomerTableView();
// The customer data conversion (frmExp).
void ShowCustomerConversion();
// The registration place editor (dlgNewTouroku); gFromSetting is set before it opens and the
// editor clears it when it closes.
void ShowRegistrationPlaceEditor();
