import { useState } from 'react';

// The type manager's input text and error line. They are held by whoever mounts the dialog, so
// that they survive its closing and reopening.
export function useTypeDraft() {
  const [newTypeName, setNewTypeName] = useState('');
  const [typeError, setTypeError] = useState('');
  return {
    newTypeName,
    typeError,
    onNewTypeNameChange: setNewTypeName,
    onTypeErrorChange: setTypeError,
  };
}
